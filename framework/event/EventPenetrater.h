/*
 * Makes an object transparent to presses, drags and scrolling by handing each event to what lies
 * beneath it. Presses use the click form of the pass-through, while drags and scroll use the drag
 * form; the two differ in which field of the new event names the receiver. Every event is raycast
 * afresh, so the receivers of one gesture need not stay the same.
 */
#pragma once
// On the event-trigger base: hands down, up and click, and begin drag, drag, end drag and scroll of its object on
// to the objects beneath the pointer.
#include "framework/event/EventUtil.h"
#include "platform/engine/EventHandlers.h"

class EventPenetrater : public engine::EventTrigger {
public:
    // Shared by all the handlers below, so presses, drags and scrolling cannot be given different
    // depths.
    bool isPenetrateOnce = true;

    static EventPenetrater* Get(engine::GameObject* go);
    static EventPenetrater* Get(engine::Component* component);
    static void Remove(engine::GameObject* go);
    static void Remove(engine::Component* component);

    // The click form names the receiver in pointerPress and rawPointerPress of the new event.
    void OnPointerDown(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerDownHandler>(e, &engine::ExecuteEvents::pointerDownHandler,
                                                                      isPenetrateOnce);
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerUpHandler>(e, &engine::ExecuteEvents::pointerUpHandler,
                                                                    isPenetrateOnce);
    }
    void OnPointerClick(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteClick<engine::IPointerClickHandler>(e, &engine::ExecuteEvents::pointerClickHandler,
                                                                       isPenetrateOnce);
    }
    // The drag form names the receiver in pointerDrag and rawPointerPress, and leaves pointerPress
    // unset.
    void OnBeginDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IBeginDragHandler>(e, &engine::ExecuteEvents::beginDragHandler,
                                                                   isPenetrateOnce);
    }
    void OnDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IDragHandler>(e, &engine::ExecuteEvents::dragHandler, isPenetrateOnce);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IEndDragHandler>(e, &engine::ExecuteEvents::endDragHandler,
                                                                 isPenetrateOnce);
    }
    // Scroll goes through the drag form too, so a receiver finds itself in pointerDrag although
    // nothing is being dragged. The new event does not copy the incoming one's scroll data.
    void OnScroll(engine::PointerEventData& e) override {
        EventUtil::PenetrateExecuteDrag<engine::IScrollHandler>(e, &engine::ExecuteEvents::scrollHandler,
                                                                isPenetrateOnce);
    }
};
