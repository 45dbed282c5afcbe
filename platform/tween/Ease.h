#pragma once
// Easing curves: each maps the linear progress t in [0, 1] to the eased progress (0 at 0, 1 at 1; the back
// curves overshoot on the way).
#include <cstdint>

namespace tween {

enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
};

// The curve of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back curves overshoot when none is given.
constexpr float kDefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace tween
