/*
 * Reads a picture's size from the first 24 bytes of a PNG file, checking signature, chunk name and
 * range in turn; `out` is written only once all checks pass.
 */
#include "platform/render/PngHeader.h"

#include <cstdint>
#include <fstream>

namespace engine {

bool readPngSize(const std::string& path, PngSize& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return false;
    }
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width (4), height (4).
    unsigned char h[24];
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The count is tested first, so a shorter file never has its unfilled bytes compared.
    if (in.gcount() != sizeof h || !std::equal(kSignature, kSignature + 8, h)) {
        error = "not a PNG file";
        return false;
    }
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') {
        error = "PNG file without an IHDR header";
        return false;
    }
    auto be32 = [&](int at) {
        // PNG stores numbers with the highest byte first: 0, 0, 2, 0 reads as 512.
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | uint32_t(h[at + 3]);
    };
    uint32_t w = be32(16), hgt = be32(20);
    // Checked while unsigned, so the casts to int below cannot overflow.
    if (w == 0 || hgt == 0 || w > 16384 || hgt > 16384) {
        error = "PNG size " + std::to_string(w) + " x " + std::to_string(hgt) + " is out of range";
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(hgt);
    return true;
}

}  // namespace engine
