# The browser build (emscripten, the web preset): the same targets as on the desktop,
# over the libraries scripts/web.sh builds for WebAssembly into GHOSTLINE_WEB_PREFIX
# from their Debian source packages, and the header-only Debian packages it links there.
set(GHOSTLINE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "where scripts/web.sh installs the WebAssembly builds of the libraries")
set(web "${GHOSTLINE_WEB_PREFIX}")
if(NOT EXISTS "${web}/include/nlohmann")
  message(FATAL_ERROR "no WebAssembly libraries in ${web}: run scripts/web.sh --build first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${web}")
list(APPEND CMAKE_PREFIX_PATH "${web}")

# web_library(<target> <header dir> [static libraries in ${web}/lib ...])
function(web_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${include}")
  foreach(lib IN LISTS ARGN)
    if(NOT EXISTS "${web}/lib/lib${lib}.a")
      message(FATAL_ERROR "${web}/lib/lib${lib}.a is missing: run scripts/web.sh --build")
    endif()
    target_link_libraries(${target} INTERFACE "${web}/lib/lib${lib}.a")
  endforeach()
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
web_library(nlohmann_json::nlohmann_json "${web}/include")
web_library(glm::glm "${web}/include")
web_library(SQLite::SQLite3 "${web}/include" sqlite3)
web_library(PkgConfig::BULLET "${web}/include/bullet" BulletDynamics BulletCollision LinearMath)
web_library(box2d::box2d "${web}/include" box2d)
web_library(recastnavigation "${web}/include/recastnavigation" DetourTileCache DetourCrowd Detour Recast)
# WebGL 2 through emscripten's OpenGL ES 3.0 headers: no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# stb and tinygltf: Debian ships their implementations in shared libraries; here they
# are compiled once from the headers.
add_library(ghostline_web_third_party STATIC "${CMAKE_CURRENT_LIST_DIR}/web/ThirdPartyImplementations.cpp")
target_include_directories(ghostline_web_third_party SYSTEM PUBLIC "${web}/include" "${web}/include/stb")
web_library(PkgConfig::STB "${web}/include/stb")
target_link_libraries(PkgConfig::STB INTERFACE ghostline_web_third_party)
web_library(TinyGLTF::TinyGLTF "${web}/include")
target_link_libraries(TinyGLTF::TinyGLTF INTERFACE ghostline_web_third_party)

# SDL2 and SDL2_mixer built from Debian's sources (emscripten's own ports download).
web_library(SDL2::SDL2 "${web}/include/SDL2" SDL2)
web_library(SDL2_mixer::SDL2_mixer "${web}/include/SDL2" SDL2_mixer)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
