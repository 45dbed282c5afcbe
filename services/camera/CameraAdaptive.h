#pragma once
// Fits a camera to the screen: a screen taller than the 9:16 design shows the full design width and more
// height; a wider one shows the design height and more width. A perspective camera widens its field of view
// the same way.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

class CameraAdaptive : public engine::Behaviour {
public:
    bool isOrthographic = false;
    // The size wanted on a screen of the design's shape.
    float orthographicSize = 0;
    engine::Ref<engine::Camera> cameraCom;

    // Takes the camera on this object, then Adaptive().
    void DoAdaptive();
    // Nothing without a camera.
    void Adaptive();
    float Get3DFOV() const;
};
