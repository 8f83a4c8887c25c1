#pragma once
// Text from files and scripts shown inside messages: control bytes (a NUL above all, which
// ends a C string and cut messages short) are spelled out as \xNN so that the whole
// message reaches the player's terminal and the reader sees what the file holds.
#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte below 0x20 and 0x7f written as "\xNN"; other bytes unchanged.
std::string printable(std::string_view text);

}  // namespace engine
