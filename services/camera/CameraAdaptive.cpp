/*
 * Sets a camera's projection from the current screen size. DoAdaptive finds the camera and
 * Adaptive applies the settings, so Adaptive can be called again alone after the screen or the
 * fields change.
 */
#include "services/camera/CameraAdaptive.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "services/camera/ScreenConst.h"

void CameraAdaptive::DoAdaptive() {
    cameraCom = gameObject()->GetComponent<engine::Camera>();
    Adaptive();
}

void CameraAdaptive::Adaptive() {
    engine::Camera* camera = cameraCom.Get();
    if (!camera)
        return;
    camera->orthographic = isOrthographic;
    if (isOrthographic) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        if (ScreenConst::CurrAspectRatio() > ScreenConst::StandardAspectRatio && w > 0)
            camera->orthographicSize = h / (1.7777778f * w) * orthographicSize;
        else
            camera->orthographicSize = orthographicSize;
    } else {
        camera->fieldOfView = Get3DFOV();
    }
}

float CameraAdaptive::Get3DFOV() const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    float v = 1280;
    // The screen height rescaled to a width of 720: 1080 x 2400 gives 1600, and so 75 degrees
    // instead of 60.
    if (ScreenConst::CurrAspectRatio() > ScreenConst::StandardAspectRatio && w > 0)
        v = std::nearbyint(720 / w * h);
    return v / 1280 * 60;
}
