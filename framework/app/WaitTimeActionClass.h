#pragma once
// The payload of the timed wait request: how long the wait spinner may stay, and what runs when it times out.
#include <functional>

class WaitTimeActionClass {
public:
    WaitTimeActionClass() = default;
    WaitTimeActionClass(float funcTime, std::function<void()> func) : funcTime(funcTime), func(std::move(func)) {}

    float funcTime = 0;
    std::function<void()> func;
};
