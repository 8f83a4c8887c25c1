#pragma once
// AudioClip: a sound, a WAV file (PCM or float samples) in assets/audio/. Only the header
// is read at load, for the length and format; the window build's backend decodes the
// samples from path().
#include "platform/scene/Asset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip final : public Asset {
public:
    static const AssetKind* assetKind();
    /// Reads a WAV file's header; nullptr with `error` set when it is not a usable WAV.
    static std::unique_ptr<AudioClip> fromWavFile(const std::string& path, std::string& error);

    AudioClip(float lengthSeconds, int32_t frequency = 44100, int32_t channels = 1)
        : length_(lengthSeconds), frequency_(frequency), channels_(channels) {}
    /// Seconds at pitch 1.
    float length() const { return length_; }
    /// Samples per second per channel.
    int32_t frequency() const { return frequency_; }
    int32_t channels() const { return channels_; }

private:
    float length_;
    int32_t frequency_;
    int32_t channels_;
};

}  // namespace engine
