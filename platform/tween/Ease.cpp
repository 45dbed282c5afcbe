/*
 * Computes eased progress in closed form, one branch per curve, with no state between calls. The
 * progress t is taken as given, so callers keep it in [0, 1], as Tween::ApplyAt does by clamping
 * first.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {

float Evaluate(Ease ease, float t, float overshoot) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // Both halves meet at t = 0.5, where each gives 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            if (t < 0.5f)
                return 4 * t * t * t;
            else {
                // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result
                // of 0.9375.
                float u = 2 * t - 2;
                return 0.5f * u * u * u + 1;
            }
        case Ease::InBack:
            // The bracket is negative for small t, so the curve first dips below 0: about -0.088
            // at t = 0.5 with the default overshoot.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
    }
    return t;
}

}  // namespace tween
