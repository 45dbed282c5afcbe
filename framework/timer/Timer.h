#pragma once
// Entries with repeat counts, loops, pause and resume, tested every frame against game time. An entry fires at
// most once per frame; its next due time counts from the frame in which it fired.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/timer/TimerInfo.h"
#include "platform/engine/Behaviour.h"

class Timer : public engine::Behaviour {
public:
    static constexpr int32_t INFINITE_LOOP = -1;

    // A one-shot entry. Like the two below, it returns the entry even when it fired at once and was not kept.
    std::shared_ptr<TimerInfo> AddTimer(float interval, TimerInfo::CallBack onCallBack,
                                        std::vector<std::any> args = {});
    std::shared_ptr<TimerInfo> AddRepeatTimer(int32_t repeatCount, float interval, TimerInfo::CallBack onCallBack,
                                              std::vector<std::any> args = {});
    std::shared_ptr<TimerInfo> AddLoopTimer(float interval, TimerInfo::CallBack onCallBack,
                                            std::vector<std::any> args = {});
    // An interval of 0 or less calls back at once and keeps nothing. A repeat count of 0 would never fire and
    // never finish, and counts below -1 mean nothing: both are refused with a logged warning or error.
    void AddTimer(const std::shared_ptr<TimerInfo>& timerInfo);
    void RemoveTimer(const TimerInfo* timerInfo);
    void ClearAll();
    static float GetTriggerTime(float interval);
    void Destroy();

    const std::vector<std::shared_ptr<TimerInfo>>& TimerInfos() const { return timerInfos; }

    void Update() override;
    void OnDestroy() override;

private:
    bool Contains(const TimerInfo* timerInfo) const;

    std::vector<std::shared_ptr<TimerInfo>> timerInfos;
    std::vector<std::shared_ptr<TimerInfo>> timerInfoTriggers;
    // Set when a callback removes entries, so that only then the rest of the step checks membership.
    bool removedDuringStep = false;
};
