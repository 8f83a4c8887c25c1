/*
 * Prints how long after the launch time in the environment a start-up step was reached; mark()
 * asks launchNs(), which parses the variable on the first call and keeps the result.
 */
#include "app/StartupClock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace app {

namespace {

/// The launch time in nanoseconds, 0 when not measuring (read once).
long long launchNs() {
    static const long long launch = [] {
        const char* text = std::getenv("GHOSTLINE_LAUNCH_NS");
        if (!text || !*text) return 0LL;
        char* end = nullptr;
        // strtoll reports overflow only through errno and never clears it, so an old error must be
        // wiped first.
        errno = 0;
        const long long v = std::strtoll(text, &end, 10);
        if (errno != 0 || *end != '\0' || v <= 0) {
            std::fprintf(stderr, "ghostline: GHOSTLINE_LAUNCH_NS=%s is not a time in nanoseconds: not measuring\n",
                         text);
            return 0LL;
        }
        return v;
    }();
    return launch;
}

}  // namespace

void StartupClock::mark(const char* step) {
    const long long launch = launchNs();
    if (!launch) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    // Nanoseconds to milliseconds: a difference of 2500000 prints as 2.5.
    std::fprintf(stderr, "ghostline: start-up %s %.1f\n", step, static_cast<double>(ns - launch) / 1e6);
}

}  // namespace app
