#pragma once
// The shape of a ShakePosition: a curve over 0 to 1 whose value scales the shake's magnitude. A new one rises
// from (0, 0) to (1, 1) with flat tangents.
#include "platform/engine/AnimationCurve.h"

class ShakePositionData {
public:
    engine::AnimationCurve shakeCurve{{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)}};
};
