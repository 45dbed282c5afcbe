#pragma once
// Moves a point from start to end at constant speed: call once per frame with the same arguments; `time` is the
// duration of the whole movement in seconds.
#include "platform/engine/Vector.h"

class ConstantLerper {
public:
    // The fraction of the way covered so far; it only grows.
    float total = 0;

    // The point at `total`, held between start and end.
    engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 end, float time);
    // The point at `total` unclamped, so it passes end once the time is over.
    engine::Vector3 LerpOverflow(engine::Vector3 start, engine::Vector3 end, float time);
};
