#pragma once
// The tween runner: holds every active tween and steps them once a frame in the engine's tween phase, on
// game time or real time as each tween asks. Init makes the runner's root object (surviving scene loads);
// tweens made before it do it with the default root name. A step walks a snapshot of the active tweens:
// tweens started from a callback begin in the next frame, tweens killed from one are skipped.
// Destroying the root object or the engine kills every tween without completion.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tween {

class Tweens {
public:
    static constexpr const char* kDefaultRootName = "[Tween]";

    // Makes the root object and joins the frame; nothing when the runner already stands.
    static void Init(const std::string& rootName = kDefaultRootName);
    static engine::GameObject* Root();

    // Makes a tween of type T and hands it to the runner.
    template <typename T, typename... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        Add(t);
        return t;
    }
    static SequencePtr MakeSequence() { return Make<Sequence>(); }

    // A value tween through a getter and a setter (floats and ints; an int shows the rounded value).
    static std::shared_ptr<ValueTween<float>> To(std::function<float()> getter, std::function<void(float)> setter,
                                                 float end, float duration);
    static std::shared_ptr<ValueTween<int32_t>> To(std::function<int32_t()> getter, std::function<void(int32_t)> setter,
                                                   int32_t end, float duration);

    // Runs `action` after `delay` seconds (real seconds with ignoreTimeScale). Kill the result to cancel.
    static TweenPtr DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = false);

    // Ends every tween; with complete set each fires its completion. Returns how many were ended.
    static size_t KillAll(bool complete = false);
    // Ends every tween whose target is `target`.
    static size_t Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    // Active tweens, paused ones included.
    static size_t ActiveCount();

    // One step of every active tween; the engine's tween phase calls it once a frame.
    static void Step();

private:
    static void Add(const TweenPtr& tween);
};

}  // namespace tween
