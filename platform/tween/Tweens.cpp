/*
 * Keeps the running tweens in one lazily made Runner and advances them once a frame. The factories
 * hand each new tween to Add, which makes the root object and the frame hook if they are not there
 * yet. Step works on a copy of the list, so callbacks may start or kill tweens while it runs, and
 * Compact then drops the ended ones. A tween with an owner_ is neither stepped, killed nor counted
 * here. TweenRoot ties the list to the life of the root object.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tween {

class Runner {
public:
    static Runner& Get() {
        static Runner runner;
        return runner;
    }

    std::vector<TweenPtr> tweens;
    // The shared pointers keep each tween alive through the step, even if a callback empties the
    // main list.
    std::vector<TweenPtr> snapshot;
    engine::Ref<engine::GameObject> root;
    engine::Engine::FrameHookId hook = 0;
    bool stepping = false;

    // Clears the flags directly instead of calling Kill, so no completion runs.
    void Forget() {
        // Needed because a running step or an outside holder may still have the tween; the cleared
        // flag makes the step skip it.
        for (const TweenPtr& t : tweens)
            t->active_ = false;
        tweens.clear();
        if (hook) {
            if (engine::Engine* e = engine::Engine::Current())
                e->RemoveFrameHook(hook);
            hook = 0;
        }
        root.Reset();
    }

    void Step() {
        // A callback that calls Step again returns here; a nested pass would refill the snapshot
        // being walked.
        if (stepping)
            return;
        stepping = true;
        snapshot.assign(tweens.begin(), tweens.end());
        const float dt = engine::Time::DeltaTime();
        const float realDt = engine::Time::UnscaledDeltaTime();
        for (const TweenPtr& t : snapshot) {
            // Tested at each tween's turn, since an earlier callback may have killed it or given
            // it an owner.
            if (!t->active_ || t->owner_)
                continue;
            // One tween's exception is logged and the rest still advance.
            try {
                t->Advance(t->ignoreTimeScale_ ? realDt : dt);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
        }
        snapshot.clear();
        Compact();
        stepping = false;
    }

    // Owned tweens leave too, so from then on the runner no longer keeps them alive.
    void Compact() {
        std::erase_if(tweens, [](const TweenPtr& t) { return !t->active_ || t->owner_; });
    }

    size_t KillWhere(bool complete, const void* target, bool anyTarget) {
        // A snapshot: completions may start or kill tweens.
        std::vector<TweenPtr> chosen;
        for (const TweenPtr& t : tweens) {
            if (t->active_ && !t->owner_ && (anyTarget || t->target_ == target))
                chosen.push_back(t);
        }
        size_t ended = 0;
        for (const TweenPtr& t : chosen) {
            // A completion fired earlier in this loop may have ended this one, which is then not
            // counted: of three chosen, if the first ends the second, the result is 2.
            if (!t->active_)
                continue;
            t->Kill(complete);
            ++ended;
        }
        // During a step, the step's own Compact does this at its end.
        if (!stepping)
            Compact();
        return ended;
    }
};

namespace {

// The runner's root: its end (a destroy, the engine's end) ends every tween.
class TweenRoot : public engine::Behaviour {
public:
    void OnDestroy() override {
        Runner& r = Runner::Get();
        // A late destroy of an old root must not clear a runner that already has a new one.
        if (r.root.Get() == gameObject() || !r.root)
            r.Forget();
    }
};

}  // namespace

void Tweens::Init(const std::string& rootName) {
    Runner& r = Runner::Get();
    if (r.root)
        return;
    // Removes what an earlier root left; a leftover hook would step the tweens twice a frame.
    r.Forget();
    engine::Engine& e = engine::Engine::Require();
    engine::GameObject* go = engine::GameObject::Create(rootName);
    engine::DontDestroyOnLoad(go);
    go->AddComponent<TweenRoot>();
    r.root = go;
    r.hook = e.AddFrameHook(engine::FramePhase::Tweens, [] { Runner::Get().Step(); });
}

engine::GameObject* Tweens::Root() {
    return Runner::Get().root.Get();
}

void Tweens::Add(const TweenPtr& tween) {
    Runner& r = Runner::Get();
    // Init has to come before the push, because its Forget would deactivate and drop the new
    // tween.
    if (!r.root)
        Init();
    r.tweens.push_back(tween);
}

std::shared_ptr<ValueTween<float>> Tweens::To(std::function<float()> getter, std::function<void(float)> setter,
                                              float end, float duration) {
    return Make<ValueTween<float>>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<ValueTween<int32_t>> Tweens::To(std::function<int32_t()> getter, std::function<void(int32_t)> setter,
                                                int32_t end, float duration) {
    return Make<ValueTween<int32_t>>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    // The value stays at 0 and the setter does nothing; only the duration and the completion
    // matter. A delay of -2 becomes 0.
    auto call = Make<ValueTween<float>>([] { return 0.0f; }, [](float) {}, 0.0f, std::max(0.0f, delay));
    call->SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(action));
    return call;
}

size_t Tweens::KillAll(bool complete) {
    return Runner::Get().KillWhere(complete, nullptr, true);
}

size_t Tweens::Kill(const void* target, bool complete) {
    // Null would otherwise match tweens whose target_ is null.
    if (!target)
        return 0;
    return Runner::Get().KillWhere(complete, target, false);
}

bool Tweens::IsTweening(const void* target) {
    for (const TweenPtr& t : Runner::Get().tweens) {
        if (t->active_ && !t->owner_ && t->target_ == target)
            return true;
    }
    return false;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (const TweenPtr& t : Runner::Get().tweens)
        n += t->active_ && !t->owner_ ? 1 : 0;
    return n;
}

void Tweens::Step() {
    Runner::Get().Step();
}

}  // namespace tween
