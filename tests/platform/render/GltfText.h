#pragma once
// Small .gltf texts for the model tests: their buffers embedded as base64, a fault patched
// into the JSON, and the text parsed as a file named "bad.gltf".
#include "platform/render/Model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

inline std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

/// `text` with its first `find` replaced (a test fault when `find` is not in it; an empty
/// `find` leaves the text as it is).
inline std::string patched(std::string text, const std::string& find, const std::string& replace) {
    if (find.empty()) return text;
    const size_t at = text.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    if (at != std::string::npos) text.replace(at, find.size(), replace);
    return text;
}

inline std::unique_ptr<engine::Model> parseText(const std::string& text, std::string& error) {
    return engine::Model::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "bad.gltf", error);
}

}  // namespace rendertest
