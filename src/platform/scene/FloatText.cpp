#include "platform/scene/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

namespace engine {

bool parseFloatTextC(std::string_view text, double& out) {
    // from_chars takes neither leading spaces nor a leading '+', nor the hexadecimal
    // numbers strtod also reads: refused here the same way ("inf" and "nan" both take).
    if (text.empty() || text.size() > 64) return false;
    const char first = text.front();
    if (first == ' ' || first == '+' || (first >= '\t' && first <= '\r')) return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
    char buf[65];
    text.copy(buf, text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    const double v = std::strtod(buf, &end);
    if (end != buf + text.size()) return false;
    out = v;
    return true;
}

std::string shortestFloatTextC(float value) {
    const double v = value;
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    // The fewest significant digits that read back as the same float (9 always do), then
    // as to_chars does: plain decimals unless the exponent form is shorter.
    char sci[32], fixed[64];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (std::strtof(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), v);
    // printf's exponent has at least two digits, as to_chars's does ("1e+02").
    const std::string s = sci, f = fixed;
    const size_t mantissaEnd = s.find('e');
    std::string mantissa = s.substr(0, mantissaEnd);
    return f.size() <= mantissa.size() + (s.size() - mantissaEnd) ? f : s;
}

#if defined(__cpp_lib_to_chars)

bool parseFloatText(std::string_view text, double& out) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

std::string shortestFloatText(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

#else

bool parseFloatText(std::string_view text, double& out) { return parseFloatTextC(text, out); }
std::string shortestFloatText(float value) { return shortestFloatTextC(value); }

#endif

} // namespace engine
