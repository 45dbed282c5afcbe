#pragma once
// Toolkit tweens: tweens of a toolkit object's scale, position, alpha and rotation, and of plain values. They
// run on the tween runner (ease, delay, loops with yoyo, update, completion as any tween) and target the
// object: Kill(object) ends them, and disposing the object ends them without completion.
#include <functional>

#include "platform/engine/Vector.h"
#include "platform/toolkit/GObject.h"
#include "platform/tween/Tween.h"

namespace toolkit {

class GTween {
public:
    static tween::TweenPtr TweenScale(GObject* target, engine::Vector2 end, float duration);
    static tween::TweenPtr TweenMove(GObject* target, engine::Vector2 end, float duration);
    static tween::TweenPtr TweenFade(GObject* target, float end, float duration);
    static tween::TweenPtr TweenRotate(GObject* target, float end, float duration);
    // A float from start to end; onUpdate receives each value.
    static tween::TweenPtr To(float start, float end, float duration, std::function<void(float)> onUpdate);
    static void Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
};

}  // namespace toolkit
