/*
 * Runs the engine's frame loop on the calling thread until the engine reports that it has quit. A
 * stop request or the frame limit only asks the application to quit; the loop still ticks once
 * more so that the engine can act on it.
 */
#include "platform/engine/RealTimeDriver.h"

#include <chrono>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace engine {

RealTimeDriver::RealTimeDriver(Engine& engine, RealTimeDriverOptions options) : engine_(engine), options_(options) {}

int64_t RealTimeDriver::Run() {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    Clock::time_point last = Clock::now();
    bool first = true;
    while (!engine_.HasQuit()) {
        int32_t fps = Application::targetFrameRate();
        if (fps <= 0)
            fps = 60;
        const auto frameLength = std::chrono::duration<double>(1.0 / fps);
        // With maxFrames 3, quit is requested when `frames` is 2, just before the third tick. A
        // limit of 0 still runs one tick.
        if (stopRequested_.load() || (options_.maxFrames >= 0 && frames + 1 >= options_.maxFrames)) {
            Application::Quit();
        }
        Clock::time_point start = Clock::now();
        // The first frame has no predecessor to measure from, so it takes the nominal length, 1/60
        // s at 60 fps.
        float dt = first ? static_cast<float>(frameLength.count()) : std::chrono::duration<float>(start - last).count();
        first = false;
        last = start;
        engine_.Tick(dt);
        frames++;
        if (!engine_.HasQuit()) {
            // Sleeping until a point counted from the frame's start absorbs the tick's own time:
            // at 50 fps a 5 ms tick leaves 15 ms. After an overrun the sleep returns at once and
            // the next dt is longer.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frameLength));
        }
    }
    return frames;
}

}  // namespace engine
