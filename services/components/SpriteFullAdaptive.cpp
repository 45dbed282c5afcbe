/*
 * Works out the size of the main camera's view, then divides it by the sprite's measured size to
 * get the scale.
 */
#include "services/components/SpriteFullAdaptive.h"

#include <cmath>

#include "framework/log/LogUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

void SpriteFullAdaptive::Awake() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) {
        LogUtil::LogError("[SpriteFullAdaptive]No sprite renderer on " + gameObject()->name());
        return;
    }
    renderer->material()->renderQueue = RenderQueue;
    DoAdaptive();
}

void SpriteFullAdaptive::DoAdaptive() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // Awake has already logged a missing renderer, so this return is silent.
    if (!renderer)
        return;
    engine::Transform* cameraTransform = camera->transform();
    cameraTransform->SetEulerAngles(engine::Vector3(0, 0, 0));
    const engine::Vector3 size = renderer->bounds().size;
    const float w = size.x;
    const float h = size.y;
    float height = 0;
    float width = 0;
    if (camera->orthographic) {
        // The orthographic size is half the view height: a size of 5 on a 1920 by 1080 screen
        // gives height 10 and width about 17.8.
        height = 2 * camera->orthographicSize;
        width = height / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    } else {
        // The factor turns degrees into radians. At distance 1 a 60 degree field of view gives 2 *
        // tan(30°), about 1.15.
        height = distance * 2 * std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
        width = height * camera->aspect();
    }
    const engine::Vector3 cameraPosition = cameraTransform->position();
    engine::Transform* t = transform();
    t->SetLocalPosition(engine::Vector3(cameraPosition.x, cameraPosition.y, distance));
    // Each axis has its own factor, so the sprite's proportions are not kept.
    t->SetLocalScale(engine::Vector3(width / w, height / h, 0));
}
