/*
 * Keeps the latest kWindow frames in two ring buffers that share one write index, beside running
 * totals for the whole run. add() feeds both, and the averages and the readout are computed from
 * the ring on request.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameStats::add(double cpuSeconds, double intervalSeconds) {
    cpu_[next_] = cpuSeconds;
    interval_[next_] = intervalSeconds;
    next_ = (next_ + 1) % kWindow;
    // Until the ring is full, the written slots are exactly 0 to filled_ - 1, so the loops below
    // never count unwritten zeros.
    filled_ = std::min(filled_ + 1, kWindow);
    if (frames_ > 0) totalInterval_ += intervalSeconds;
    ++frames_;
    totalCpu_ += cpuSeconds;
}

double FrameStats::averageCpuMs() const {
    double sum = 0;
    for (int i = 0; i < filled_; ++i) sum += cpu_[i];
    return filled_ ? sum * 1000.0 / filled_ : 0;
}

double FrameStats::maxCpuMs() const {
    double m = 0;
    for (int i = 0; i < filled_; ++i) m = std::max(m, cpu_[i]);
    return m * 1000.0;
}

double FrameStats::averageIntervalMs() const {
    double sum = 0;
    for (int i = 0; i < filled_; ++i) sum += interval_[i];
    return filled_ ? sum * 1000.0 / filled_ : 0;
}

void FrameStats::format(char* out, int size) const {
    const double interval = averageIntervalMs();
    // The rate comes from the mean interval, so 16.7 ms shows as 60 fps; with no time recorded it
    // shows 0.
    std::snprintf(out, static_cast<size_t>(size), "cpu %.2f ms (max %.2f)  frame %.2f ms  %.0f fps", averageCpuMs(),
                  maxCpuMs(), interval, interval > 0 ? 1000.0 / interval : 0.0);
}

}  // namespace app
