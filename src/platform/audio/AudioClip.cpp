/*
 * Gets a clip's length and format from a WAV file by walking its chunks, without reading the
 * samples. The fmt chunk has to come before data, because the byte count of data becomes seconds
 * only with the frame size and rate. Each failure sets the error text and returns null.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {
// The bytes are widened before shifting, since a high byte moved up by 24 could overflow a signed
// int.
uint32_t le32(const unsigned char* p) { return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::unique_ptr<AudioClip> AudioClip::fromWavFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    unsigned char riff[12];
    in.read(reinterpret_cast<char*>(riff), 12);
    if (in.gcount() != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    // Walk the chunks up to "data"; its size with the format gives the length.
    for (;;) {
        unsigned char head[8];
        in.read(reinterpret_cast<char*>(head), 8);
        // Running out of chunks is the loop's failing end, and the message depends on whether a
        // fmt chunk was seen.
        if (in.gcount() != 8) {
            error = haveFormat ? "WAV file without a data chunk" : "WAV file without a fmt chunk";
            return nullptr;
        }
        uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                error = "WAV fmt chunk is too short";
                return nullptr;
            }
            format = le16(fmt);
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            bits = le16(fmt + 14);
            // The 10 bytes after the basic 16 end with the first two of the subformat id, which
            // hold the real format code; hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) {  // extensible: the real format follows
                unsigned char ext[10];
                if (!in.read(reinterpret_cast<char*>(ext), 10)) {
                    error = "WAV fmt chunk is too short";
                    return nullptr;
                }
                format = le16(ext + 8);
                // Takes off the extra bytes read, so the skip below covers just the rest: for a
                // 40-byte chunk, 40 - 10 - 16 = 14.
                size -= 10;
            }
            // RIFF pads chunks of odd size with one byte that the size leaves out.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) {
                error = "WAV data chunk before its fmt chunk";
                return nullptr;
            }
            if (format != 1 && format != 3) {
                error = "WAV format " + std::to_string(format) + " is not supported (PCM or float only)";
                return nullptr;
            }
            if (channels == 0 || rate == 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "WAV header has a bad channel count, rate or sample size";
                return nullptr;
            }
            // 16-bit stereo has 4-byte frames, so 176400 bytes at 44100 Hz are 44100 frames, or 1
            // second. The integer division drops a partial last frame.
            uint32_t frameBytes = channels * (bits / 8u);
            float length = static_cast<float>(static_cast<double>(size / frameBytes) / rate);
            return std::make_unique<AudioClip>(length, static_cast<int32_t>(rate), static_cast<int32_t>(channels));
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
}

const AssetKind* AudioClip::assetKind() {
    static const AssetKind kind{"audio clip", "audio", {".wav"}, [](const std::string& path, std::string& error) {
                                    return std::unique_ptr<Asset>(fromWavFile(path, error));
                                }};
    return &kind;
}

}  // namespace engine
