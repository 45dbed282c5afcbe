/*
 * Lets an object be dragged while the objects under it receive the same drag steps. The target is
 * looked up again at each step and not fixed when the drag begins.
 */
#pragma once
// Hands begin drag, drag and end drag of its object on to the objects beneath the pointer.
#include "framework/event/EventUtil.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

class DragPenetrater : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    // True stops after the first object that is handed the event; false goes on through the
    // remaining hits.
    bool isPenetrateOnce = true;

    static DragPenetrater* Add(engine::GameObject* go);
    static DragPenetrater* Get(engine::Component* component);
    static void Remove(engine::GameObject* go);
    static void Remove(engine::Component* component);

    void OnBeginDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IBeginDragHandler>(e, &engine::ExecuteEvents::beginDragHandler,
                                                                   isPenetrateOnce);
    }
    // Raycasts on each drag event, so the receiver can change in mid-drag, and one that gets a
    // drag may never have had the begin drag.
    void OnDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IDragHandler>(e, &engine::ExecuteEvents::dragHandler, isPenetrateOnce);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IEndDragHandler>(e, &engine::ExecuteEvents::endDragHandler,
                                                                 isPenetrateOnce);
    }
};
