# Helpers shared by every folder: one library per folder, warnings on our own code,
# and whole-archive linking so that components registering themselves from static
# initialisers are never dropped by the linker.

function(ghostline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GHOSTLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# ghostline_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Builds the static library ghostline_<name> from the given sources; the include root
# is src/ so headers are included as "platform/scene/GameObject.h".
function(ghostline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(ghostline_${name} STATIC ${ARG_SOURCES})
  target_include_directories(ghostline_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ghostline_${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  ghostline_warnings(ghostline_${name})
endfunction()

# Links our libraries whole so their self-registering component types stay in.
# The archives go on the link line as options, ahead of the libraries: every object is
# in before the ordinary (transitive) mentions of the same archives, which then add
# nothing. CMake's own WHOLE_ARCHIVE feature refuses a library that also arrives
# transitively without it.
function(ghostline_link_whole target)
  set(files "")
  foreach(lib IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
endfunction()

# ghostline_test(<name> SOURCES ... LIBS ...): one GoogleTest binary per folder.
function(ghostline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  ghostline_link_whole(test_${name} ${ARG_LIBS})
  target_link_libraries(test_${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE GHOSTLINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ghostline_warnings(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
