/*
 * Runs a tween's clock and its ending. Advance adds the frame time, GotoTime takes off the delay
 * and finds the loop, ApplyAt eases the progress, calls Apply and then the update callback, and
 * Finish ends the tween. A sequence calls GotoTime on its tracks directly. Callbacks may kill the
 * tween they belong to, so active_ is tested again after they run.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Sequence.h"

namespace tween {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Any negative count means endless, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetGuard(const engine::Object* object) {
    hasGuard_ = true;
    // A null object still counts as a guard, one that is never alive, so the next unpaused Advance
    // ends the tween.
    guard_ = object ? object->Control() : nullptr;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
    return *this;
}

void Tween::Pause() {
    paused_ = true;
}

void Tween::Play() {
    paused_ = false;
}

void Tween::Kill(bool complete) {
    if (!active_)
        return;
    if (complete) {
        Complete();
        return;
    }
    active_ = false;
    ReleaseCallbacks();
}

// Ending a sequence also ends its tracks, nested sequences included.
void Tween::ReleaseCallbacks() {
    onComplete_.reset();
    onUpdate_.reset();
    if (auto* sequence = dynamic_cast<Sequence*>(this)) {
        for (auto& track : sequence->tracks_) {
            track.callback = nullptr;
            if (track.tween) {
                track.tween->active_ = false;
                track.tween->ReleaseCallbacks();
            }
        }
    }
}

void Tween::Complete() {
    // A Complete() from inside this tween's own update during a Complete() is the same jump: nothing more.
    if (!active_ || completing_)
        return;
    if (!GuardAlive()) {
        Kill(false);
        return;
    }
    // A delay of 0.5 and three loops of 1 second end at 3.5.
    const float end = delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
    elapsed_ = end;
    if (loops_ < 0) {
        if (!begun_) {
            begun_ = true;
            Begin();
        }
        completing_ = true;
        // Applied directly, because for endless loops GotoTime(end) would already show the
        // beginning of the next loop.
        ApplyAt(duration_, 0);
    } else {
        completing_ = true;
        GotoTime(end);
    }
    completing_ = false;
    // Killed by its own update meanwhile: ended without completion.
    if (active_)
        Finish();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return duration_;
    return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
}

float Tween::Span() const {
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

bool Tween::GuardAlive() const {
    return !hasGuard_ || (guard_ && !guard_->destroyed);
}

bool Tween::GotoTime(float time) {
    if (time < delay_)
        return false;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const float t = time - delay_;
    if (duration_ <= 0) {
        // Without length there is nothing to play through: the last loop's end is shown at once,
        // even for endless loops.
        ApplyAt(0, loops_ < 0 ? 0 : loops_ - 1);
        return true;
    }
    // The exact end belongs to the last loop. With two loops of 1 second, t = 2 shows loop 1 at
    // its end, where the division below would give loop 2 at its start.
    if (loops_ >= 0 && t >= duration_ * static_cast<float>(loops_)) {
        ApplyAt(duration_, loops_ - 1);
        return true;
    }
    const auto loop = static_cast<int32_t>(std::floor(t / duration_));
    ApplyAt(t - static_cast<float>(loop) * duration_, loop);
    return false;
}

void Tween::ApplyAt(float timeInLoop, int32_t loop) {
    float p = duration_ > 0 ? std::clamp(timeInLoop / duration_, 0.0f, 1.0f) : 1.0f;
    // Flipped before easing, so the way back retraces the same curve.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        p = 1 - p;
    // Set before Apply, because Sequence::Apply reads it to detect a new or backward loop.
    currentLoop_ = loop;
    Apply(Evaluate(ease_, p, overshoot_));
    if (onUpdate_ && active_) {
        // The extra reference keeps the function alive if the callback replaces or drops it.
        const auto update = onUpdate_;
        (*update)();
    }
}

void Tween::Advance(float dt) {
    if (!active_ || paused_)
        return;
    if (!GuardAlive()) {
        Kill(false);
        return;
    }
    elapsed_ += dt;
    if (GotoTime(elapsed_) && active_)
        Finish();
}

void Tween::Finish() {
    // Cleared before the completion fires, so a Kill or Complete from inside it does nothing.
    active_ = false;
    completed_ = true;
    FireComplete();
    // A sequence's track keeps its callbacks, since a later loop may fire them again.
    if (!owner_)
        ReleaseCallbacks();
}

void Tween::FireComplete() {
    if (onComplete_) {
        const auto complete = onComplete_;  // the callback may replace or drop it
        (*complete)();
    }
}

}  // namespace tween
