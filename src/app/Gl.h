#pragma once
// The OpenGL declarations for the window layer: epoxy's loader on the desktop, the
// OpenGL ES 3.0 headers (WebGL 2) in the browser build. Every call the window layer
// makes exists in both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
