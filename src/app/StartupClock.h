#pragma once
// Marks of the window program's start-up, for the start-up benchmark
// (scripts/bench-startup.py). The launcher puts its clock (CLOCK_REALTIME, nanoseconds)
// in GHOSTLINE_LAUNCH_NS just before it starts the game; each mark then prints
// "ghostline: start-up <step> <ms>" on stderr, the milliseconds since that launch. Without
// the variable a mark is one branch on a flag read once: nothing is printed.
namespace app {

class StartupClock {
public:
    /// Prints the time since launch with `step` (a short literal), when measuring.
    static void mark(const char* step);
};

}  // namespace app
