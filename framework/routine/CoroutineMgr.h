#pragma once
// The component on which code without a component of its own starts routines, optionally remembered under an int
// group id so that one call stops the whole group. A group keeps every routine started under it (finished ones
// too) until the group is stopped; stopping a finished routine does nothing.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Routine.h"

class CoroutineMgr : public BaseMonoMgr<CoroutineMgr> {
public:
    engine::RoutineHandle StartRoutineWithId(engine::Routine routine, int32_t id);
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Stops each routine of the group still running, then forgets the group. Routines started under the id while
    // the group is being stopped form a new group.
    void StopAllRoutineWithId(int32_t id);
    // Stops one routine; its group is unchanged.
    void StopRoutine(const engine::RoutineHandle& handle);
    // Stops every routine of this component; the groups are unchanged.
    void StopAllRoutine();
    // Calls func once, `frames` frames from now: inside the call for 0 or less.
    engine::RoutineHandle WaitForFrames(int32_t frames, std::function<void()> func);

    // The routines remembered under the id (empty for an unknown id).
    const std::vector<engine::RoutineHandle>& RoutinesWithId(int32_t id) const;

    // The singleton's step, then every routine is stopped.
    void OnDestroy() override;

private:
    static engine::Routine FramesRoutine(int32_t frames, std::function<void()> func);

    std::unordered_map<int32_t, std::vector<engine::RoutineHandle>> mRoutineIdDict;
};
