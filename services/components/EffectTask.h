#pragma once
// Runs a task on its object once `duration` seconds of game time have been counted from start (or from
// Execute); a duration of 0 runs it at once. After the task ran, the count keeps its value until Reset or a
// disable, so an Execute before then runs the task in the next frame.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class EffectTask : public engine::Behaviour {
public:
    float duration = 2;
    std::function<void(engine::GameObject*)> taskFunc;
    bool isTime = false;
    float currTime = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Runs the task now when duration is 0, else starts counting; the count is not cleared.
    void Execute();
    // Stops counting and clears the count.
    void Reset();

private:
    void RunTask();
};
