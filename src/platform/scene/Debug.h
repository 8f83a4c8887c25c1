#pragma once
// The debug log: the diagnostic lines the game writes, with the frame and time each was
// written in. Tests and scenario scripts read it; `--log` also prints each line.
//
// The log keeps the most recent `capacity()` lines (100,000 by default) and counts the
// ones it let go: a component that logs every frame must not grow memory without end.
// The printed output (`--log`) has every line.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct LogLine {
    std::string text;
    uint64_t frame = 0;
    double time = 0;  ///< scaled game time
};

class DebugLog {
public:
    static constexpr size_t kDefaultCapacity = 100000;

    void write(std::string text, uint64_t frame, double time);
    /// The kept lines, oldest first.
    const std::deque<LogLine>& lines() const { return lines_; }
    /// True when some kept line has exactly this text.
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    /// Kept lines that hold `part` anywhere in their text.
    size_t countContaining(std::string_view part) const;
    void clear() {
        lines_.clear();
        dropped_ = 0;
    }
    /// Lines let go to stay within the capacity since the last clear.
    uint64_t dropped() const { return dropped_; }
    size_t capacity() const { return capacity_; }
    /// At least 1; drops the oldest lines at once when lowered.
    void setCapacity(size_t lines);
    /// Also print each line to stdout as it is written.
    void setEcho(bool on) { echo_ = on; }

private:
    void trim();

    std::deque<LogLine> lines_;
    size_t capacity_ = kDefaultCapacity;
    uint64_t dropped_ = 0;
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
