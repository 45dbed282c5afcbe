/*
 * Forwards by calling into the target listener itself, so the target reacts as if its own object
 * had received the pointer. The target is read from the reference on each event, so it can be set,
 * changed or cleared between two events.
 */
#pragma once
// Passes the pointer events of its object on to a ClickListener held in `listener` (none: nothing happens).
#include "framework/event/ClickListener.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

class ClickConnector : public engine::Behaviour,
                       public ListenerAttach<ClickConnector>,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    engine::Ref<ClickListener> listener;

    // Invokes the callback directly because the listener keeps no state on enter; the other events
    // go through its handlers, which also update its press flags.
    void OnPointerEnter(engine::PointerEventData& e) override {
        if (ClickListener* l = listener.Get())
            l->onPointerEnter.Invoke(e);
    }
    void OnPointerExit(engine::PointerEventData& e) override {
        if (ClickListener* l = listener.Get())
            l->OnPointerExit(e);
    }
    // Starts the press on the target, whose own Update then times the long press; this connector
    // does no timing.
    void OnPointerDown(engine::PointerEventData& e) override {
        if (ClickListener* l = listener.Get())
            l->OnPointerDown(e);
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        if (ClickListener* l = listener.Get())
            l->OnPointerUp(e);
    }
    void OnPointerClick(engine::PointerEventData& e) override {
        if (ClickListener* l = listener.Get())
            l->OnPointerClick(e);
    }
};
