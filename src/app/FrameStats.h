#pragma once
// Frame timing for the F3 readout and the frame-time report: the CPU time of each frame
// (events, engine tick, building and submitting the draw calls; not the wait for vsync)
// and the full frame interval, averaged over the last second's worth of frames.
#include <cstdint>

namespace app {

class FrameStats {
public:
    static constexpr int kWindow = 60;

    /// One finished frame: `cpuSeconds` of work, `intervalSeconds` since the previous frame.
    void add(double cpuSeconds, double intervalSeconds);

    double averageCpuMs() const;
    double maxCpuMs() const;
    double averageIntervalMs() const;
    /// Over every frame since the start (the closing report), first frames included.
    double totalAverageCpuMs() const { return frames_ ? totalCpu_ * 1000.0 / static_cast<double>(frames_) : 0; }
    /// Wall time a frame over every frame but the first (whose interval is a stand-in):
    /// with an uncapped window, the CPU and the GPU's work together.
    double totalAverageIntervalMs() const {
        return frames_ > 1 ? totalInterval_ * 1000.0 / static_cast<double>(frames_ - 1) : 0;
    }
    uint64_t frames() const { return frames_; }

    /// "cpu 2.1 ms (max 3.4)  frame 16.7 ms  60 fps" into `out` (no allocation).
    void format(char* out, int size) const;

private:
    double cpu_[kWindow] = {};
    double interval_[kWindow] = {};
    int filled_ = 0;
    int next_ = 0;
    uint64_t frames_ = 0;
    double totalCpu_ = 0;
    double totalInterval_ = 0;
};

}  // namespace app
