#pragma once
// One tween: a timed change from start values (read when its delay has passed) to end values along an easing
// curve, with loops, pause, kill and completion. Tweens are shared: the runner holds every active one, the
// caller may keep its own pointer to control it. Setters return the tween for chaining:
//
//   tween::DOLocalMoveX(transform, 3, 0.5f)->SetEase(tween::Ease::OutBack).SetDelay(0.1f).OnComplete(done);
//
// Time: a tween moves on game time (frozen at time scale 0) unless SetUpdate(true) puts it on real time.
// A finished tween fires its update callback, then its completion once, and leaves the runner. Kill(false)
// stops it where it stands without completion; Complete() jumps to the end and fires the completion once.
// A tween guarded by an engine object (every shortcut guards by its target) dies silently once that object
// is destroyed.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType : int32_t { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetDelay(float seconds);
    // loops: how many times the tween plays (-1: without end); yoyo plays every second loop backwards.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    // true: real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    // End values are offsets from the start values.
    Tween& SetRelative(bool relative = true);
    // The identity that Kill(target) and IsTweening(target) look for.
    Tween& SetTarget(const void* target);
    // The tween dies, without completion, once this object is destroyed.
    Tween& SetGuard(const engine::Object* object);
    Tween& OnComplete(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);

    void Pause();
    void Play();
    // Stops the tween; with complete set it first jumps to the end and fires the completion.
    void Kill(bool complete = false);
    // Jumps to the end (of the last loop; of the current one when the loops never end), fires the
    // completion once and ends the tween. Nothing for a tween that is no longer active.
    void Complete();

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    bool IsComplete() const { return completed_; }
    const void* Target() const { return target_; }
    float Delay() const { return delay_; }
    int32_t Loops() const { return loops_; }
    // One loop's length in seconds, or with includeLoops every loop's (-1 when they never end); no delay.
    float Duration(bool includeLoops = true) const;
    // The length inside a sequence: the delay and every loop (one loop when they never end).
    float Span() const;
    // Seconds played since the tween began, delay included.
    float Elapsed() const { return elapsed_; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }

protected:
    explicit Tween(float duration) : duration_(duration) {}

    // Reads the start values; runs once, when the delay has passed.
    virtual void Begin() {}
    // Shows the tween at eased progress `ratio` (0 the start, 1 the end) of the current loop.
    virtual void Apply(float ratio) = 0;
    bool IsRelative() const { return relative_; }
    // True while the guard object, when there is one, lives.
    bool GuardAlive() const;
    // Places every part at `time` seconds after the start (delay included); returns true once at the end.
    virtual bool GotoTime(float time);
    void ApplyAt(float timeInLoop, int32_t loop);
    // The loop the last ApplyAt showed.
    int32_t currentLoop_ = 0;

    float duration_;
    float delay_ = 0;
    int32_t loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    float overshoot_ = kDefaultOvershoot;

private:
    friend class Runner;
    friend class Tweens;
    friend class Sequence;

    void Advance(float dt);
    void Finish();
    void FireComplete();
    // Drops the callbacks of an ended tween, so that callbacks holding their own tween free it.
    void ReleaseCallbacks();

    float elapsed_ = 0;
    const void* target_ = nullptr;
    std::shared_ptr<engine::ObjectControl> guard_;
    bool hasGuard_ = false;
    // Shared so that a call in progress keeps its callback alive without copying it.
    std::shared_ptr<const std::function<void()>> onComplete_;
    std::shared_ptr<const std::function<void()>> onUpdate_;
    Sequence* owner_ = nullptr;  // set while the tween is a track of a sequence
    bool begun_ = false;
    bool active_ = true;
    bool paused_ = false;
    bool completed_ = false;
    bool completing_ = false;
    bool relative_ = false;
    bool ignoreTimeScale_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of any value through a getter and a setter. Start values are read from the getter when the delay has
// passed; T needs +, - and * by float.
template <typename T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // The start value, fixed now instead of read when the tween begins.
    ValueTween& From(T start) {
        start_ = start;
        hasFrom_ = true;
        return *this;
    }

protected:
    void Begin() override {
        if (!hasFrom_)
            start_ = getter_();
        if (IsRelative())
            end_ = start_ + end_;
    }
    void Apply(float ratio) override {
        if (!GuardAlive())
            return;
        if constexpr (std::is_integral_v<T>)
            setter_(
                static_cast<T>(std::lround(static_cast<float>(start_) + static_cast<float>(end_ - start_) * ratio)));
        else
            setter_(start_ + (end_ - start_) * ratio);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool hasFrom_ = false;
};

}  // namespace tween
