#pragma once
// Raycaster set-up on cameras: each operation gets the raycaster of its kind on the camera's object, adding it
// first when missing.
#include "platform/engine/Camera.h"
#include "platform/engine/Raycasters.h"

class EventUtil {
public:
    static engine::Physics2DRaycaster* Get2DRaycaster(engine::Camera* camera);
    static engine::PhysicsRaycaster* Get3DRaycaster(engine::Camera* camera);
    static engine::GraphicRaycaster* GetUIRaycaster(engine::Camera* camera);
    // The enabled state changes only when it differs.
    static void Set2DRaycasterEnabled(engine::Camera* camera, bool enabled);
    static void Set3DRaycasterEnabled(engine::Camera* camera, bool enabled);
    static void SetUIRaycasterEnabled(engine::Camera* camera, bool enabled);
};
