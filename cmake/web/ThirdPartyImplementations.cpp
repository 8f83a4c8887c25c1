// The browser build's copy of what Debian's shared libraries hold on the desktop: the
// implementations of the glTF loader (with its stb picture loader, as Debian builds it)
// and of the stb pictures and font rasteriser, compiled once from their headers.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
