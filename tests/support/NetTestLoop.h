#pragma once
// Stepping the engine while a loopback peer works on its own thread: frames of 20 ms of game time, each followed
// by a short real pause, until the condition holds or the real-time limit passes.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Engine.h"

namespace support {

inline bool TickUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        engine.Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps frames for that much real time, whatever happens.
inline void TickFor(engine::Engine& engine, double seconds) {
    TickUntil(
        engine, [] { return false; }, seconds);
}

}  // namespace support
