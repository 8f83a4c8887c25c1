#pragma once
// The debug log: every diagnostic line the game writes, with the frame and time it was
// written in. Tests and scenario scripts read it; `--log` also prints each line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    std::string text;
    uint64_t frame = 0;
    double time = 0;  ///< scaled game time
};

class DebugLog {
public:
    void write(std::string text, uint64_t frame, double time);
    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line so far has exactly this text.
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    /// Lines so far that hold `part` anywhere in their text.
    size_t countContaining(std::string_view part) const;
    void clear() { lines_.clear(); }
    /// Also print each line to stdout as it is written.
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

namespace Debug {
/// Writes one line to the current engine's log (exact text, no decoration).
void log(std::string_view text);
/// Only inside a catch block: the text of the exception being handled ("unknown
/// exception" for one that is not a std::exception).
std::string currentExceptionText();
/// Only inside a catch block: logs "exception in WHERE: TEXT" (WHERE names the callback,
/// "Door.Update"). Hooks, operations and contact callbacks report throws this way.
void logException(std::string_view where);
}  // namespace Debug

}  // namespace engine
