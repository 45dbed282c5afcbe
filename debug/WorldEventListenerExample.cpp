/*
 * Attaches pointer listeners to the target objects so that they log taps and follow drags. The
 * listeners hold engine references to the target and the demo and look them up on each event, so
 * an event that comes after either is gone does nothing with it. A drag takes two steps: its start
 * stores the depth, and each move reuses it.
 */
#include "debug/WorldEventListenerExample.h"

#include <string>

#include "framework/event/ClickPenetrater.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

void WorldEventListenerExample::Start() {
    // Without a camera no raycaster is requested, but the targets still get their listeners.
    if (engine::Camera* cam = camera.Get())
        EventUtil::Get2DRaycaster(cam);
    for (const engine::Ref<engine::GameObject>& target : targetObjs) {
        if (engine::GameObject* go = target.Get())
            Listen(go);
    }
}

void WorldEventListenerExample::Listen(engine::GameObject* target) {
    EventListener* listener = EventListener::GetForm2D(target, true);
    const engine::Ref<engine::GameObject> ref = target;
    listener->onClick += [ref](engine::PointerEventData&) {
        if (engine::GameObject* go = ref.Get())
            engine::Debug::Log("点击物体 " + go->name());
    };
    listener->onPointerEnter += [ref](engine::PointerEventData&) {
        if (engine::GameObject* go = ref.Get())
            engine::Debug::Log("进入物体 " + go->name());
    };
    listener->onPointerExit += [ref](engine::PointerEventData&) {
        if (engine::GameObject* go = ref.Get())
            engine::Debug::Log("离开物体 " + go->name());
    };
    const engine::Ref<WorldEventListenerExample> self = this;
    listener->onBeginDrag += [ref, self](engine::PointerEventData&) {
        engine::GameObject* go = ref.Get();
        WorldEventListenerExample* demo = self.Get();
        if (!go || !demo)
            return;
        // This comes before the camera check, so it happens even when no camera is set.
        ClickPenetrater::Add(go);
        // The z of a screen point is the distance from the camera, and it is kept for the whole
        // drag.
        if (engine::Camera* cam = demo->camera.Get())
            demo->targetScreenZ = cam->WorldToScreenPoint(go->transform()->position()).z;
    };
    listener->onDrag += [ref, self](engine::PointerEventData& e) {
        engine::GameObject* go = ref.Get();
        WorldEventListenerExample* demo = self.Get();
        engine::Camera* cam = demo ? demo->camera.Get() : nullptr;
        if (!go || !cam)
            return;
        // The object's current screen position is moved by the pointer's step: from (100, 200) a
        // step of (5, -3) gives (105, 197). Adding the step, not jumping to the pointer, keeps the
        // spot where the object was grabbed under the pointer.
        const engine::Vector3 screen = cam->WorldToScreenPoint(go->transform()->position());
        go->transform()->SetPosition(
            cam->ScreenToWorldPoint({screen.x + e.delta.x, screen.y + e.delta.y, demo->targetScreenZ}));
    };
}
