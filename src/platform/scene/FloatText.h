#pragma once
// Floating-point numbers to and from text, the same on every build: std::to_chars and
// std::from_chars where the standard library has them for floating point, else the C
// library (the browser build's standard library has them for integers only). Neither
// depends on the locale: the program never changes it from "C".
#include <string>
#include <string_view>

namespace engine {

/// The whole of `text` as a number ("1.5", "-2", "3e2"); false (and `out` unchanged)
/// when empty or when anything is left over.
bool parseFloatText(std::string_view text, double& out);

/// The shortest text that reads back as exactly `value` ("0.7", not "0.699999988").
std::string shortestFloatText(float value);

/// The C library versions the browser build uses, built everywhere so that the desktop
/// tests hold them to the same results.
bool parseFloatTextC(std::string_view text, double& out);
std::string shortestFloatTextC(float value);

} // namespace engine
