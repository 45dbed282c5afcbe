#pragma once
// The engine's list of running routines, in start order, and the rules for resuming them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Registers the routine under `owner` (null: the engine) and runs its first stretch.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    // Nested routines are started the same way; kept apart for the stop rule (they stop with their parent).
    std::shared_ptr<detail::RoutineCore> StartCore(Behaviour* owner, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineCore>& core);
    void Stop(detail::RoutineCore* core);
    void StopAllOf(Behaviour* owner);
    void StopAll();

    // The frame steps.
    void ResumeDue();
    void ResumeFixedStep();
    void ResumeEndOfFrame();
    void BeginFrame() {
        inFrame_ = true;
        endOfFrameBegun_ = false;
    }
    void EndFrame() { inFrame_ = false; }
    // The frame whose end-of-frame step a wait begun now resumes in.
    int64_t EndOfFrameDue() const;
    int64_t FixedStepCount() const { return fixedSteps_; }

    size_t RunningCount() const;

private:
    // The caller keeps the core alive: the list does (no compaction while a step iterates) or a local handle.
    void Resume(detail::RoutineCore* core);
    void Finish(detail::RoutineCore* core);
    void Detach(detail::RoutineCore* core);
    void Compact();
    bool IsDue(const detail::RoutineCore& core, int64_t frame, double gameTime, double realTime);

    std::vector<std::shared_ptr<detail::RoutineCore>> routines_;
    int iterating_ = 0;
    int64_t fixedSteps_ = 0;
    bool dirty_ = false;
    bool inFrame_ = false;
    bool endOfFrameBegun_ = false;
};

}  // namespace engine
