#pragma once
// The event system's raycasters, put on a camera's object: 2D physics, 3D physics and engine UI. Headless they
// hold their enabled state for the input code that raycasts through them.
#include "platform/engine/Behaviour.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
public:
    // The camera on the same object; null when it has none.
    Camera* eventCamera() const;
};

class Physics2DRaycaster : public BaseRaycaster {};
class PhysicsRaycaster : public BaseRaycaster {};
class GraphicRaycaster : public BaseRaycaster {};

}  // namespace engine
