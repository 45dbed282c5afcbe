#pragma once
// Raycaster set-up on cameras, raycasts of the current event system at a screen point or at the first touch, a
// synthetic click, and the pass-through that the penetraters use.
#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/EventData.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/EventSystem.h"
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

    // Sends the object a click: a new pointer event of the current event system to its click handlers.
    static void ExecuteClickEvent(engine::GameObject* go);
    // The current event system's raycast results at a screen point, nearest first; empty without event system.
    static std::vector<engine::RaycastResult> GetPosRaycastResults(float x, float y);
    // The object of the first raycast result at the first touch; null with no touch or nothing there.
    static engine::GameObject* GetTopRaycastResult();
    // Whether the raycast at the first touch hits something; false with no touch.
    static bool HasRaycastResult();
    // Whether the first touch's finger is over an object the event system handles; false with no touch.
    static bool IsPointerOnEventObj();

    // Hands the handler kind H on to the objects under the incoming event's pointer, nearest first, skipping the
    // object the incoming event's raycast hit. Each gets a new pointer event carrying only its press object and
    // raw press object (the click form) or drag object and raw press object (the drag form), whether or not it has
    // a handler of the kind. With isPenetrateOnce only the first object not skipped gets it. An object that an
    // enclosing pass is delivering to is skipped too, so penetraters stacked on each other never pass in circles.
    template <typename H>
    static void PenetrateExecuteClick(engine::PointerEventData& eventData,
                                      engine::ExecuteEvents::EventFunction<H> function, bool isPenetrateOnce) {
        Penetrate<H>(eventData, function, isPenetrateOnce, false);
    }
    template <typename H>
    static void PenetrateExecuteDrag(engine::PointerEventData& eventData,
                                     engine::ExecuteEvents::EventFunction<H> function, bool isPenetrateOnce) {
        Penetrate<H>(eventData, function, isPenetrateOnce, true);
    }

private:
    static std::vector<engine::GameObject*>& Delivering();

    template <typename H>
    static void Penetrate(engine::PointerEventData& eventData, engine::ExecuteEvents::EventFunction<H> function,
                          bool isPenetrateOnce, bool drag) {
        engine::InputEventSystem* system = engine::InputEventSystem::current();
        if (!system)
            return;
        std::vector<engine::RaycastResult> results;
        system->RaycastAll(eventData, results);
        engine::GameObject* hit = eventData.pointerCurrentRaycast.gameObject.Get();
        auto& delivering = Delivering();
        for (const engine::RaycastResult& result : results) {
            engine::GameObject* go = result.gameObject.Get();
            if (!go || go == hit || std::find(delivering.begin(), delivering.end(), go) != delivering.end())
                continue;
            engine::PointerEventData passed(system);
            passed.rawPointerPress = go;
            if (drag)
                passed.pointerDrag = go;
            else
                passed.pointerPress = go;
            delivering.push_back(go);
            engine::ExecuteEvents::Execute<H>(go, passed, function);
            delivering.pop_back();
            if (isPenetrateOnce)
                break;
        }
    }
};
