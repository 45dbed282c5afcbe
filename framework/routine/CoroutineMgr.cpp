/*
 * Starts and stops routines on this component, and files the handles of those started with an id
 * in mRoutineIdDict, from which StopAllRoutineWithId takes them out as a group.
 */
#include "framework/routine/CoroutineMgr.h"

#include <utility>

engine::RoutineHandle CoroutineMgr::StartRoutineWithId(engine::Routine routine, int32_t id) {
    mRoutineIdDict.try_emplace(id);
    // The routine's first stretch runs inside the start and may change the groups: add by id afterwards.
    engine::RoutineHandle handle = StartCoroutine(std::move(routine));
    // If the routine's first stretch stopped this same id, the group is gone by now and the index
    // operator makes it again, so the handle is still filed.
    if (handle)
        mRoutineIdDict[id].push_back(handle);
    return handle;
}

engine::RoutineHandle CoroutineMgr::StartRoutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void CoroutineMgr::StopAllRoutineWithId(int32_t id) {
    const auto it = mRoutineIdDict.find(id);
    if (it == mRoutineIdDict.end())
        return;
    // Taken out first: stopping a routine destroys its frame, whose locals may start or stop routines again.
    const std::vector<engine::RoutineHandle> group = std::move(it->second);
    mRoutineIdDict.erase(it);
    for (const engine::RoutineHandle& handle : group)
        StopCoroutine(handle);
}

void CoroutineMgr::StopRoutine(const engine::RoutineHandle& handle) {
    StopCoroutine(handle);
}

void CoroutineMgr::StopAllRoutine() {
    StopAllCoroutines();
}

engine::RoutineHandle CoroutineMgr::WaitForFrames(int32_t frames, std::function<void()> func) {
    return StartCoroutine(FramesRoutine(frames, std::move(func)));
}

engine::Routine CoroutineMgr::FramesRoutine(int32_t frames, std::function<void()> func) {
    // The test comes before the wait: for 2 frames it waits at i = 0 and 1 and calls func at i =
    // 2, while for 0 or -1 it calls func without suspending.
    for (int32_t i = 0;; ++i) {
        if (i >= frames) {
            if (func)
                func();
            co_return;
        }
        co_await engine::WaitForNextFrame();
    }
}

const std::vector<engine::RoutineHandle>& CoroutineMgr::RoutinesWithId(int32_t id) const {
    // A shared empty list lets an unknown id return a reference without adding a group to the
    // table.
    static const std::vector<engine::RoutineHandle> none;
    const auto it = mRoutineIdDict.find(id);
    return it == mRoutineIdDict.end() ? none : it->second;
}

void CoroutineMgr::OnDestroy() {
    BaseMonoMgr<CoroutineMgr>::OnDestroy();
    StopAllCoroutines();
}
