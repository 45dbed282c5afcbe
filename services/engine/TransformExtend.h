#pragma once
// Transform placement with one coordinate or angle replaced, and an engine-UI graphic's alpha.
#include "platform/canvas/Graphic.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

class TransformExtend {
public:
    static void SetPositionAndRotation(engine::Transform* tran, engine::Vector3 position,
                                       const engine::Quaternion& rotation);

    static void SetPostionX(engine::Transform* tran, float value);
    static void SetPostionY(engine::Transform* tran, float value);
    static void SetPostionZ(engine::Transform* tran, float value);
    static void SetLocalPostionX(engine::Transform* tran, float value);
    static void SetLocalPostionY(engine::Transform* tran, float value);
    static void SetLocalPostionZ(engine::Transform* tran, float value);
    static void SetLocalScaleX(engine::Transform* tran, float value);
    static void SetLocalScaleY(engine::Transform* tran, float value);
    static void SetLocalScaleZ(engine::Transform* tran, float value);

    // The local angle is first brought into 0..360: 360 is added while it is below 0 and taken away while it
    // is above 360 (360 itself stays).
    static void SetLocalEulerAngleX(engine::Transform* tran, float degrees);
    static void SetLocalEulerAngleY(engine::Transform* tran, float degrees);
    static void SetLocalEulerAngleZ(engine::Transform* tran, float degrees);
    // The world angle is used as given.
    static void SetEulerAngleX(engine::Transform* tran, float degrees);
    static void SetEulerAngleY(engine::Transform* tran, float degrees);
    static void SetEulerAngleZ(engine::Transform* tran, float degrees);

    // The alpha of the graphic's colour, the other channels kept; a null graphic is skipped.
    static void SetColorAlpha(canvas::Graphic* graphic, float a);
};
