/*
 * Builds tweens that move, scale, rotate or shake a transform, or zoom an orthographic camera.
 * Most bind a getter and a setter to the target and let ValueTween interpolate between them; the
 * shake is a tween class of its own that follows a path of random offsets. Lambdas and shake hold
 * the target as a raw pointer, so each tween is also given the target as its guard. Start values
 * are read in Begin, not when the shortcut is called.
 */
#include "platform/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace tween {
namespace {

using engine::Transform;
using engine::Vector3;

template <typename T>
TweenPtr Guarded(const engine::Object* object, std::shared_ptr<ValueTween<T>> t) {
    t->SetTarget(object).SetGuard(object);
    return t;
}

// The pair of member functions selects the property: world position, local position or scale.
// Every step writes all three components, so a single-axis tween running on the same property is
// overwritten.
TweenPtr Vec(Transform* target, Vector3 end, float duration, Vector3 (Transform::*get)() const,
             void (Transform::*set)(Vector3)) {
    auto t = Tweens::Make<ValueTween<Vector3>>([target, get] { return (target->*get)(); },
                                               [target, set](Vector3 v) { (target->*set)(v); }, end, duration);
    return Guarded<Vector3>(target, t);
}

// One axis of a vector property: the other axes keep whatever they hold meanwhile.
TweenPtr Axis(Transform* target, int axis, float end, float duration, Vector3 (Transform::*get)() const,
              void (Transform::*set)(Vector3)) {
    auto t = Tweens::Make<ValueTween<float>>(
        [target, get, axis] {
            Vector3 v = (target->*get)();
            return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
        },
        [target, get, set, axis](float value) {
            // Read again at every step, so tweens on different axes of one target can run
            // together. Writing x = 3 while the vector is (1, 5, 0) stores (3, 5, 0).
            Vector3 v = (target->*get)();
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            (target->*set)(v);
        },
        end, duration);
    return Guarded<float>(target, t);
}

// Begin lays out a list of offsets that starts and ends at zero; Apply walks along it at even
// speed and adds the current offset to the starting position.
class ShakeTween : public Tween {
public:
    ShakeTween(Transform* target, float duration, ShakeOptions options)
        : Tween(duration), target_(target), options_(options) {
        // With the default OutQuad the shakes would crowd into the beginning.
        ease_ = Ease::Linear;
    }

protected:
    void Begin() override {
        start_ = target_->localPosition();
        // The number of path segments: vibrato 10 over 0.5 seconds gives 5, hence 6 points
        // including both zeros. At least 2 are kept so that one point lies away from the start.
        const int32_t count = std::max(2, static_cast<int32_t>(std::ceil(options_.vibrato * duration_)));
        const float randomness = std::clamp(options_.randomness, 0.0f, 180.0f);
        float angle = engine::Random::Range(0.0f, 360.0f);
        points_.assign(1, Vector3::zero());
        for (int32_t i = 1; i < count; ++i) {
            // With 5 segments the inner points have 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float fade = options_.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
            // Each direction is the opposite of the last, turned by up to `randomness` degrees
            // either way; 0 shakes back and forth along one line.
            angle += 180 + engine::Random::Range(-randomness, randomness);
            const float rad = angle * std::numbers::pi_v<float> / 180;
            points_.push_back(Vector3{std::cos(rad), std::sin(rad), 0} * (options_.strength * fade));
        }
        points_.push_back(Vector3::zero());
    }

    void Apply(float ratio) override {
        if (!GuardAlive())
            return;
        // The whole part picks the segment and the fraction the place within it: with 6 points,
        // ratio 0.5 gives 2.5, halfway from point 2 to point 3. The clamp matters when SetEase
        // chooses a back curve, whose ratio leaves [0, 1].
        const float f = std::clamp(ratio, 0.0f, 1.0f) * static_cast<float>(points_.size() - 1);
        // At ratio 1 the index would be the last point, leaving no next one to read; the cap uses
        // the last segment with fraction 1 instead.
        const auto i = std::min(static_cast<size_t>(f), points_.size() - 2);
        Vector3 offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], f - static_cast<float>(i));
        // Rounds the offset, not the position, so a fractional starting position is kept.
        if (options_.snapping)
            offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        // Set from start_ each time, so offsets don't add up; other changes to the local position
        // during the shake are overwritten.
        target_->SetLocalPosition(start_ + offset);
    }

private:
    Transform* target_;
    ShakeOptions options_;
    Vector3 start_;
    std::vector<Vector3> points_;
};

}  // namespace

TweenPtr DOMove(Transform* target, Vector3 end, float duration) {
    return Vec(target, end, duration, &Transform::position, &Transform::SetPosition);
}
TweenPtr DOMoveX(Transform* target, float end, float duration) {
    return Axis(target, 0, end, duration, &Transform::position, &Transform::SetPosition);
}
TweenPtr DOMoveY(Transform* target, float end, float duration) {
    return Axis(target, 1, end, duration, &Transform::position, &Transform::SetPosition);
}
TweenPtr DOMoveZ(Transform* target, float end, float duration) {
    return Axis(target, 2, end, duration, &Transform::position, &Transform::SetPosition);
}
TweenPtr DOLocalMove(Transform* target, Vector3 end, float duration) {
    return Vec(target, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveX(Transform* target, float end, float duration) {
    return Axis(target, 0, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveY(Transform* target, float end, float duration) {
    return Axis(target, 1, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveZ(Transform* target, float end, float duration) {
    return Axis(target, 2, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOScale(Transform* target, Vector3 end, float duration) {
    return Vec(target, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}
// The same end for all three axes; axes that start at different scales still meet there.
TweenPtr DOScale(Transform* target, float end, float duration) {
    return DOScale(target, Vector3{end, end, end}, duration);
}

// Interpolates the plain number, not the shortest arc: from a reading of 350, an end of 10 turns
// back through 340 degrees. The x and y angles are read again at each step.
TweenPtr DOLocalRotateZ(Transform* target, float endDegrees, float duration) {
    auto t = Tweens::Make<ValueTween<float>>([target] { return target->localEulerAngles().z; },
                                             [target](float z) {
                                                 Vector3 e = target->localEulerAngles();
                                                 target->SetLocalEulerAngles({e.x, e.y, z});
                                             },
                                             endDegrees, duration);
    return Guarded<float>(target, t);
}

TweenPtr DORotateZ(Transform* target, float endDegrees, float duration) {
    auto t = Tweens::Make<ValueTween<float>>([target] { return target->eulerAngles().z; },
                                             [target](float z) {
                                                 Vector3 e = target->eulerAngles();
                                                 target->SetEulerAngles({e.x, e.y, z});
                                             },
                                             endDegrees, duration);
    return Guarded<float>(target, t);
}

// Target and guard are the camera itself, so Tweens::Kill needs the camera, not its transform.
TweenPtr DOOrthoSize(engine::Camera* target, float end, float duration) {
    auto t = Tweens::Make<ValueTween<float>>([target] { return target->orthographicSize; },
                                             [target](float v) { target->orthographicSize = v; }, end, duration);
    return Guarded<float>(target, t);
}

TweenPtr DOShakePosition(Transform* target, float duration, ShakeOptions options) {
    auto t = Tweens::Make<ShakeTween>(target, duration, options);
    // Set here because Guarded accepts only a ValueTween.
    t->SetTarget(target).SetGuard(target);
    return t;
}

}  // namespace tween
