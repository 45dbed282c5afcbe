#pragma once
// A demo of taps and drags on world objects: at start it makes sure the camera has a 2D raycaster and gives each
// target object click, enter, exit and drag listeners. Click, enter and exit write engine log lines with the
// object's name; a drag moves the object with the pointer at its depth on the screen, and the start of a drag
// lets the dragged object's clicks through to what lies beneath.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class WorldEventListenerExample : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<engine::GameObject>> targetObjs;
    // The dragged object's distance in front of the camera, taken when the drag starts.
    float targetScreenZ = 0;

    void Start() override;

private:
    void Listen(engine::GameObject* target);
};
