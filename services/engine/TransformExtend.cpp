/*
 * Changes one component of a transform's vector by reading the whole vector, replacing that
 * component and writing the vector back, so the other two return with the values just read.
 * Position, scale, local angle and world angle setters share this pattern and keep no state
 * between calls. Local angles pass through ToAngleRange first, world angles do not. The transform
 * setters need a non-null transform, while the alpha setter accepts a null graphic.
 */
#include "services/engine/TransformExtend.h"

#include <cmath>

namespace {

// Brings an angle into 0..360 with both ends included: -90 becomes 270, 725 becomes 365 and then
// 5. NaN and infinities come back unchanged.
float ToAngleRange(float degrees) {
    // Stepping by 360 would never end for an infinite angle and takes ages for a huge one.
    if (!std::isfinite(degrees))
        return degrees;
    // fmod keeps the sign, so the loops below then have at most one step left: -1000001 becomes
    // -281 here and 79 after it.
    if (std::fabs(degrees) > 1.0e6f)
        degrees = std::fmod(degrees, 360.0f);
    while (degrees < 0)
        degrees += 360;
    while (degrees > 360)
        degrees -= 360;
    return degrees;
}

}  // namespace

void TransformExtend::SetPositionAndRotation(engine::Transform* tran, engine::Vector3 position,
                                             const engine::Quaternion& rotation) {
    tran->SetPositionAndRotation(position, rotation);
}

void TransformExtend::SetPostionX(engine::Transform* tran, float value) {
    // v is a local copy, so the new coordinate reaches the transform only through the SetPosition
    // call.
    engine::Vector3 v = tran->position();
    v.x = value;
    tran->SetPosition(v);
}

void TransformExtend::SetPostionY(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->position();
    v.y = value;
    tran->SetPosition(v);
}

void TransformExtend::SetPostionZ(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->position();
    v.z = value;
    tran->SetPosition(v);
}

void TransformExtend::SetLocalPostionX(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localPosition();
    v.x = value;
    tran->SetLocalPosition(v);
}

void TransformExtend::SetLocalPostionY(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localPosition();
    v.y = value;
    tran->SetLocalPosition(v);
}

void TransformExtend::SetLocalPostionZ(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localPosition();
    v.z = value;
    tran->SetLocalPosition(v);
}

void TransformExtend::SetLocalScaleX(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localScale();
    v.x = value;
    tran->SetLocalScale(v);
}

void TransformExtend::SetLocalScaleY(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localScale();
    v.y = value;
    tran->SetLocalScale(v);
}

void TransformExtend::SetLocalScaleZ(engine::Transform* tran, float value) {
    engine::Vector3 v = tran->localScale();
    v.z = value;
    tran->SetLocalScale(v);
}

void TransformExtend::SetLocalEulerAngleX(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->localEulerAngles();
    // -90 is handed on as 270, whereas SetEulerAngleX hands on -90 itself.
    v.x = ToAngleRange(degrees);
    tran->SetLocalEulerAngles(v);
}

void TransformExtend::SetLocalEulerAngleY(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->localEulerAngles();
    v.y = ToAngleRange(degrees);
    tran->SetLocalEulerAngles(v);
}

void TransformExtend::SetLocalEulerAngleZ(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->localEulerAngles();
    v.z = ToAngleRange(degrees);
    tran->SetLocalEulerAngles(v);
}

void TransformExtend::SetEulerAngleX(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->eulerAngles();
    v.x = degrees;
    tran->SetEulerAngles(v);
}

void TransformExtend::SetEulerAngleY(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->eulerAngles();
    v.y = degrees;
    tran->SetEulerAngles(v);
}

void TransformExtend::SetEulerAngleZ(engine::Transform* tran, float degrees) {
    engine::Vector3 v = tran->eulerAngles();
    v.z = degrees;
    tran->SetEulerAngles(v);
}

void TransformExtend::SetColorAlpha(canvas::Graphic* graphic, float a) {
    if (!graphic)
        return;
    // The colour is read first so that red, green and blue are written back unchanged.
    engine::Color color = graphic->color();
    color.a = a;
    graphic->SetColor(color);
}
