#pragma once
// One entry of a Timer: its repeat count, interval, callback with caller data, next due time and active flag.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Object.h"

class Timer;

class TimerInfo {
public:
    using CallBack = std::function<void(TimerInfo&)>;

    TimerInfo(float interval, CallBack onCallBack, std::vector<std::any> args = {});
    TimerInfo(int32_t repeatCount, float interval, CallBack onCallBack, std::vector<std::any> args = {});

    // A resumed entry waits one full interval from now.
    void SetActive(bool isActive);
    // Removes the entry from its timer; an entry without a live timer: nothing.
    void Dispose();

    engine::Ref<Timer> timer;
    int32_t repeatCount = 1;
    float interval = 0;
    CallBack onCallBack;
    std::vector<std::any> args;
    float time = 0;
    bool isActive = true;
};
