# Every third-party library comes from Debian packages that scripts/setup.sh installs.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# glTF models (src/platform/render): the implementation is in Debian's shared library.
find_package(TinyGLTF CONFIG REQUIRED)
# Physics and navigation (src/platform/physics, src/platform/nav). Bullet's CMake config
# is broken on Debian (relative include dirs): pkg-config instead. Recast/Detour ships no
# CMake or pkg-config files: one interface target over the four libraries.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d 2.4 CONFIG REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${RECAST_Recast_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_DetourTileCache_LIBRARY})
# The game window (src/app only): SDL2 window, input and sound, OpenGL through epoxy,
# stb for pictures, screenshots and the glyph atlas.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(GHOSTLINE_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(GHOSTLINE_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
