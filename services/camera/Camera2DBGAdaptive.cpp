/*
 * Enlarges an orthographic camera once, at start, if its view is too narrow.
 */
#include "services/camera/Camera2DBGAdaptive.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

void Camera2DBGAdaptive::Start() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    const float h = static_cast<float>(engine::Screen::height());
    if (!camera || h <= 0)
        return;
    const float a = static_cast<float>(engine::Screen::width()) / h;
    // The visible width is twice the size times the aspect. At 720 x 1280 (0.5625), a width of 6.4
    // needs a size of about 5.69.
    if (devWidth > 2 * camera->orthographicSize * a)
        camera->orthographicSize = devWidth / (2 * a);
}
