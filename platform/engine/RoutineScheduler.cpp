/*
 * Runs coroutines across frames by keeping one core per started routine and resuming it when its
 * recorded wait is due. A co_await writes the wait into the core through the SuspendOn functions;
 * the three frame steps scan the list and pass due cores to Resume, which either leaves them
 * suspended on a new wait or finishes them and wakes their waiters. Stopping and finishing only
 * mark a core done, and Compact drops it once no step is iterating. BeginFrame must precede a
 * frame's steps, since end-of-frame waits depend on its flags.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace engine {

namespace detail {

// The meaning of waitFrame depends on the kind: the frame of suspension, the frame an end-of-frame
// wait is due in, or a count of fixed steps. A 0.5 second wait begun at game time 10 sets until to
// 10.5.
void SuspendOn(RoutineCore* core, WaitKind kind, double seconds) {
    core->wait = kind;
    core->waitFrame = Time::FrameCount();
    switch (kind) {
        case WaitKind::GameTime:
            core->until = Time::GameTimeAsDouble() + seconds;
            break;
        case WaitKind::RealTime:
            core->until = Time::UnscaledTimeAsDouble() + seconds;
            break;
        case WaitKind::EndOfFrame:
            if (Engine* e = Engine::Current())
                core->waitFrame = e->Routines().EndOfFrameDue();
            break;
        case WaitKind::FixedUpdate:
            if (Engine* e = Engine::Current())
                core->waitFrame = e->Routines().FixedStepCount();
            break;
        default:
            break;
    }
}

// The condition is not tested here, so even one that already holds costs a wait until a later
// frame.
void SuspendOnCondition(RoutineCore* core, std::function<bool()> condition, bool resumeWhen) {
    core->wait = WaitKind::Condition;
    core->waitFrame = Time::FrameCount();
    core->condition = std::move(condition);
    core->resumeWhen = resumeWhen;
}

bool SuspendOnNested(RoutineCore* parent, Routine child) {
    // The child's first stretch runs inside this call. A child that ends there has no waiters yet,
    // so it cannot resume the still running parent; returning false lets the parent carry on
    // without suspending.
    std::shared_ptr<RoutineCore> c = Engine::Require().Routines().StartCore(parent->owner, std::move(child));
    if (c->done || parent->done)
        return false;
    parent->wait = WaitKind::Routine;
    parent->target = c;
    parent->ownsTarget = true;
    // Weak, because the parent already holds the child through target and a strong link back would
    // form a cycle.
    c->waiters.push_back(parent->weak_from_this());
    return true;
}

bool SuspendOnRoutine(RoutineCore* waiter, const std::shared_ptr<RoutineCore>& target) {
    if (!target || target->done)
        return false;
    waiter->wait = WaitKind::Routine;
    waiter->target = target;
    // Resume clears target but not this flag, so a true left by an earlier nested wait must be
    // overwritten, or stopping the waiter would also stop a routine started elsewhere.
    waiter->ownsTarget = false;
    target->waiters.push_back(waiter->weak_from_this());
    return true;
}

}  // namespace detail

using detail::RoutineCore;
using detail::WaitKind;

namespace {
void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("[Routine]A routine ended with an exception that is not a std::exception");
    }
}

void DestroyFrame(RoutineCore* core) {
    if (!core->handle)
        return;
    // The handle is emptied before destroy, so a local's destructor that stops this same routine
    // finds nothing left to destroy. The error pointer goes too, as it points into the promise.
    auto h = std::exchange(core->handle, {});
    core->error = nullptr;
    h.destroy();
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    return RoutineHandle(StartCore(owner, std::move(routine)));
}

std::shared_ptr<RoutineCore> RoutineScheduler::StartCore(Behaviour* owner, Routine routine) {
    auto core = std::make_shared<RoutineCore>();
    Routine::Handle h = routine.Release();
    if (!h) {
        core->done = true;
        return core;
    }
    // Must be set before the first Resume, because every wait reaches its core through the
    // promise.
    h.promise().core = core.get();
    core->handle = h;
    core->error = &h.promise().error;
    core->owner = owner;
    if (owner)
        owner->routines_.push_back(core.get());
    routines_.push_back(core);
    Resume(core.get());
    return core;
}

void RoutineScheduler::Resume(RoutineCore* core) {
    // The old wait is cleared before resuming, since the coroutine writes its next wait during
    // resume() and clearing afterwards would erase it.
    core->wait = WaitKind::None;
    core->target.reset();
    core->condition = nullptr;
    core->running = true;
    core->handle.resume();
    core->running = false;
    if (core->handle.done()) {
        if (!core->stopRequested && core->error && *core->error)
            LogRoutineError(*core->error);
        Finish(core);
    } else if (core->stopRequested) {
        DestroyFrame(core);
    }
}

// With A awaiting B and B awaiting C, the end of C resumes B, and if B then ends, A resumes too,
// all within one call.
void RoutineScheduler::Finish(RoutineCore* core) {
    core->done = true;
    DestroyFrame(core);
    Detach(core);
    dirty_ = true;
    // Routines awaiting this one continue at once, as a caller continues after a call returns.
    auto waiters = std::exchange(core->waiters, {});
    for (auto& w : waiters) {
        std::shared_ptr<RoutineCore> waiter = w.lock();
        // A waiter may have been stopped or moved on to another wait since it registered, so it
        // must still be waiting for this very core.
        if (waiter && !waiter->done && !waiter->running && waiter->wait == WaitKind::Routine &&
            waiter->target.get() == core) {
            Resume(waiter.get());
        }
    }
}

void RoutineScheduler::Detach(RoutineCore* core) {
    if (Behaviour* owner = std::exchange(core->owner, nullptr)) {
        auto& list = owner->routines_;
        auto it = std::find(list.begin(), list.end(), core);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineCore>& core) {
    if (core)
        Stop(core.get());
}

// Does not resume the waiters: they find the target done in the routine step, through IsDue.
// Setting done first makes a repeated or re-entrant stop return early. A nested child is stopped
// before its parent's frame is destroyed.
void RoutineScheduler::Stop(RoutineCore* core) {
    if (core->done)
        return;
    core->done = true;
    core->stopRequested = true;
    Detach(core);
    dirty_ = true;
    if (core->ownsTarget && core->target)
        Stop(core->target.get());
    core->waiters.clear();
    // A routine that stops itself (or is stopped from a step it called) is destroyed once it suspends.
    if (!core->running)
        DestroyFrame(core);
}

void RoutineScheduler::StopAllOf(Behaviour* owner) {
    if (!owner || owner->routines_.empty())
        return;
    // Copied because each Stop removes its core from the owner's list. A nested child already
    // stopped through its parent is skipped by the done test.
    std::vector<RoutineCore*> list = owner->routines_;
    for (RoutineCore* core : list)
        Stop(core);
}

void RoutineScheduler::StopAll() {
    // Stopping destroys frames, whose locals may start or stop other routines; repeat until none is left.
    for (int round = 0; round < 8 && !routines_.empty(); ++round) {
        auto list = std::exchange(routines_, {});
        for (auto& core : list)
            Stop(core.get());
    }
}

// In frame 10 this gives 10 until the end-of-frame step begins, then 11, so a routine that waits
// again during that step is not resumed twice in it.
int64_t RoutineScheduler::EndOfFrameDue() const {
    int64_t frame = Time::FrameCount();
    return inFrame_ && !endOfFrameBegun_ ? frame : frame + 1;
}

bool RoutineScheduler::IsDue(const RoutineCore& core, int64_t frame, double gameTime, double realTime) {
    switch (core.wait) {
        case WaitKind::NextFrame:
            return frame > core.waitFrame;
        case WaitKind::GameTime:
            // The strict frame test makes even a zero-second wait last until a later frame; the
            // tolerance accepts a clock that falls just short through rounding.
            return frame > core.waitFrame && gameTime + kTimeTolerance >= core.until;
        case WaitKind::RealTime:
            return frame > core.waitFrame && realTime + kTimeTolerance >= core.until;
        case WaitKind::Condition:
            return frame > core.waitFrame && core.condition && core.condition() == core.resumeWhen;
        case WaitKind::Routine:
            return !core.target || core.target->done;
        // End-of-frame and fixed-step waits land here because their own steps resume them.
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    iterating_++;
    const int64_t frame = Time::FrameCount();
    const double gameTime = Time::GameTimeAsDouble();
    const double realTime = Time::UnscaledTimeAsDouble();
    // Routines started during the step are appended past n and have already run their first
    // stretch. Access is by index because appending may reallocate the list.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineCore* c = routines_[i].get();
        if (c->done || c->running)
            continue;
        bool due = false;
        // Marked running while its predicate runs, so that a predicate stopping its own routine does not
        // destroy the frame whose locals it may be reading.
        c->running = true;
        try {
            due = IsDue(*c, frame, gameTime, realTime);
        } catch (...) {
            // A failing predicate ends its routine like an exception inside it.
            c->running = false;
            LogRoutineError(std::current_exception());
            Stop(c);
            continue;
        }
        c->running = false;
        if (c->stopRequested) {
            DestroyFrame(c);
            continue;
        }
        if (due)
            Resume(c);
    }
    iterating_--;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    iterating_++;
    // Counted before the scan: a wait begun at count 4 resumes in step 5, and one begun during
    // step 5 waits for step 6.
    const int64_t step = ++fixedSteps_;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineCore* c = routines_[i].get();
        if (!c->done && !c->running && c->wait == WaitKind::FixedUpdate && step > c->waitFrame) {
            Resume(c);
        }
    }
    iterating_--;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    iterating_++;
    endOfFrameBegun_ = true;
    const int64_t frame = Time::FrameCount();
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineCore* c = routines_[i].get();
        if (!c->done && !c->running && c->wait == WaitKind::EndOfFrame && c->waitFrame <= frame) {
            Resume(c);
        }
    }
    iterating_--;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_ || iterating_ > 0)
        return;
    dirty_ = false;
    // Keeps the remaining cores in start order, which is the order the steps resume them in.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineCore>& c) { return c->done; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& c) { return !c->done; }));
}

}  // namespace engine
