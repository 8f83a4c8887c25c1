#pragma once
// Numbers written into labels and log lines the way the platform prints them by default:
// the shortest text that reads back as the same 32-bit float ("0.9", "0.7", "0", "100").
#include <string>

namespace game {

std::string formatNumber(float value);

}  // namespace game
