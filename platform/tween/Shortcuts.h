#pragma once
// Tweens of engine objects. Each targets and is guarded by the object it moves: destroying the object ends
// the tween without completion, and Tweens::Kill(object) finds it.
#include <cstdint>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace tween {

TweenPtr DOMove(engine::Transform* target, engine::Vector3 end, float duration);
TweenPtr DOMoveX(engine::Transform* target, float end, float duration);
TweenPtr DOMoveY(engine::Transform* target, float end, float duration);
TweenPtr DOMoveZ(engine::Transform* target, float end, float duration);
TweenPtr DOLocalMove(engine::Transform* target, engine::Vector3 end, float duration);
TweenPtr DOLocalMoveX(engine::Transform* target, float end, float duration);
TweenPtr DOLocalMoveY(engine::Transform* target, float end, float duration);
TweenPtr DOLocalMoveZ(engine::Transform* target, float end, float duration);
TweenPtr DOScale(engine::Transform* target, engine::Vector3 end, float duration);
TweenPtr DOScale(engine::Transform* target, float end, float duration);
// Turns the local rotation about z to `endDegrees`, the whole way: 720 from 0 is two turns.
TweenPtr DOLocalRotateZ(engine::Transform* target, float endDegrees, float duration);
// The same in world space.
TweenPtr DORotateZ(engine::Transform* target, float endDegrees, float duration);
TweenPtr DOOrthoSize(engine::Camera* target, float end, float duration);

struct ShakeOptions {
    float strength = 1;     // the largest offset
    int32_t vibrato = 10;   // shakes per second
    float randomness = 90;  // degrees a direction may turn from the last one (0 to 180)
    bool snapping = false;  // offsets rounded to whole units
    bool fadeOut = true;    // offsets shrink to nothing by the end
};
// Shakes the local position about where it stands when the shake begins and ends exactly there.
TweenPtr DOShakePosition(engine::Transform* target, float duration, ShakeOptions options = {});

}  // namespace tween
