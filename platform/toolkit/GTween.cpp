/*
 * Builds value tweens whose getter and setter reach into a toolkit object, and hands them to the
 * tween runner. The four object tweens differ only in the property they read and write and share
 * one helper for lifetime and targeting. To() tweens a bare number instead, and killing or
 * querying by target passes straight to the runner.
 */
#include "platform/toolkit/GTween.h"

#include <memory>

#include "platform/tween/Tweens.h"

namespace toolkit {
namespace {

// The target must be non-null and owned by a shared_ptr. The closures hold it weakly, so a running
// tween does not keep it alive; once it is gone or disposed, the getter gives a zero value and the
// setter does nothing.
template <typename T>
tween::TweenPtr OnObject(GObject* target, std::function<T(GObject&)> get, std::function<void(GObject&, T)> set, T end,
                         float duration) {
    std::weak_ptr<GObject> self = target->weak_from_this();
    auto alive = [self]() -> std::shared_ptr<GObject> {
        auto o = self.lock();
        return o && !o->isDisposed() ? o : nullptr;
    };
    auto t = tween::Tweens::Make<tween::ValueTween<T>>(
        [alive, get] {
            auto o = alive();
            return o ? get(*o) : T{};
        },
        [alive, set](T v) {
            if (auto o = alive())
                set(*o, v);
        },
        end, duration);
    // The raw pointer serves as the key by which Kill and IsTweening find this tween.
    t->SetTarget(target);
    return t;
}

}  // namespace

tween::TweenPtr GTween::TweenScale(GObject* target, engine::Vector2 end, float duration) {
    return OnObject<engine::Vector2>(
        target, [](GObject& o) { return o.scale(); }, [](GObject& o, engine::Vector2 v) { o.SetScale(v.x, v.y); }, end,
        duration);
}

tween::TweenPtr GTween::TweenMove(GObject* target, engine::Vector2 end, float duration) {
    return OnObject<engine::Vector2>(
        target, [](GObject& o) { return o.xy(); }, [](GObject& o, engine::Vector2 v) { o.SetXY(v.x, v.y); }, end,
        duration);
}

tween::TweenPtr GTween::TweenFade(GObject* target, float end, float duration) {
    return OnObject<float>(
        target, [](GObject& o) { return o.alpha(); }, [](GObject& o, float v) { o.SetAlpha(v); }, end, duration);
}

tween::TweenPtr GTween::TweenRotate(GObject* target, float end, float duration) {
    return OnObject<float>(
        target, [](GObject& o) { return o.rotation(); }, [](GObject& o, float v) { o.SetRotation(v); }, end, duration);
}

// No target is set here, so Kill by target can reach this tween only after the caller gives it
// one. An empty callback is allowed.
tween::TweenPtr GTween::To(float start, float end, float duration, std::function<void(float)> onUpdate) {
    auto t = tween::Tweens::Make<tween::ValueTween<float>>([start] { return start; },
                                                           [fn = std::move(onUpdate)](float v) {
                                                               if (fn)
                                                                   fn(v);
                                                           },
                                                           end, duration);
    t->From(start);
    return t;
}

void GTween::Kill(const void* target, bool complete) {
    tween::Tweens::Kill(target, complete);
}

bool GTween::IsTweening(const void* target) {
    return tween::Tweens::IsTweening(target);
}

}  // namespace toolkit
