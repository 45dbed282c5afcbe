/*
 * Execute arms the count, Update adds frame time while isTime is set, and RunTask passes the
 * object to the task.
 */
#include "services/components/EffectTask.h"

#include "platform/engine/Time.h"

void EffectTask::Start() {
    Execute();
}

void EffectTask::Execute() {
    if (duration == 0) {
        RunTask();
        return;
    }
    isTime = true;
}

void EffectTask::Update() {
    if (!isTime)
        return;
    currTime += engine::Time::DeltaTime();
    if (currTime >= duration) {
        // Cleared before the task runs, so an Execute made by the task itself is not undone.
        isTime = false;
        RunTask();
    }
}

void EffectTask::OnDisable() {
    Reset();
}

void EffectTask::Reset() {
    isTime = false;
    currTime = 0;
}

void EffectTask::RunTask() {
    if (taskFunc) {
        // A copy: the task may replace taskFunc or destroy the object.
        const auto task = taskFunc;
        task(gameObject());
    }
}
