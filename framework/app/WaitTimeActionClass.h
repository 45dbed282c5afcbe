#pragma once
// The payload of the timed wait request: how long the wait spinner may stay, and what runs when it times out.
#include <functional>

class WaitTimeActionClass {
public:
    WaitTimeActionClass() = default;
    WaitTimeActionClass(float waitTime, std::function<void()> action) : waitTime(waitTime), action(std::move(action)) {}

    float waitTime = 0;
    std::function<void()> action;
};
