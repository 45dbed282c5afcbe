/*
 * Lets an object take pointer input without blocking what lies under it. Each handler starts its
 * own raycast, so nothing links a down to its up or click: if the pointer or the scene moves in
 * between, they can reach different objects.
 */
#pragma once
// Hands pointer down, up and click of its object on to the objects beneath the pointer.
#include "framework/event/EventUtil.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

class ClickPenetrater : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    // If the hits are this object, B and C, true delivers to B alone and false to B and then C. B
    // uses up the single delivery even when it has no handler for the event.
    bool isPenetrateOnce = true;

    static ClickPenetrater* Add(engine::GameObject* go);
    static ClickPenetrater* Add(engine::Component* component);
    static void Remove(engine::GameObject* go);
    static void Remove(engine::Component* component);

    void OnPointerDown(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerDownHandler>(e, &engine::ExecuteEvents::pointerDownHandler,
                                                                      isPenetrateOnce);
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerUpHandler>(e, &engine::ExecuteEvents::pointerUpHandler,
                                                                    isPenetrateOnce);
    }
    // The receiver gets a new event, so the incoming click count is not passed on to it.
    void OnPointerClick(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerClickHandler>(e, &engine::ExecuteEvents::pointerClickHandler,
                                                                       isPenetrateOnce);
    }
};
