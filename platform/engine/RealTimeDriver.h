#pragma once
// Drives an engine in real time for the program: measures each frame's duration, ticks with it, and sleeps
// to keep the application's target frame rate (60 when it is not set).
#include <atomic>
#include <cstdint>

namespace engine {

class Engine;

struct RealTimeDriverOptions {
    // Stop after this many frames (a headless run): quit is requested before the last one, so the application
    // ends cleanly within it. Negative: no limit.
    int64_t maxFrames = -1;
};

class RealTimeDriver {
public:
    explicit RealTimeDriver(Engine& engine, RealTimeDriverOptions options = {});

    // Runs until the application has quit; returns the number of frames run.
    int64_t Run();
    // Thread-safe (a signal handler may call it): quit is requested before the next frame.
    void RequestStop() { stopRequested_.store(true); }

private:
    Engine& engine_;
    RealTimeDriverOptions options_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace engine
