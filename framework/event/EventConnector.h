#pragma once
// On the event-trigger base: passes every event EventListener handles, except drop and potential drag, on to the
// same handler of the EventConnector in `listener`; a chain of connectors ends in one without listener, and never
// passes an event twice through one connector.
#include "framework/event/ConnectorChain.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/EventHandlers.h"

class EventConnector : public engine::EventTrigger, public ListenerAttach<EventConnector> {
public:
    engine::Ref<EventConnector> listener;

    void OnPointerEnter(engine::PointerEventData& e) override { Pass(&EventConnector::OnPointerEnter, e); }
    void OnPointerExit(engine::PointerEventData& e) override { Pass(&EventConnector::OnPointerExit, e); }
    void OnPointerDown(engine::PointerEventData& e) override { Pass(&EventConnector::OnPointerDown, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Pass(&EventConnector::OnPointerUp, e); }
    void OnPointerClick(engine::PointerEventData& e) override { Pass(&EventConnector::OnPointerClick, e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Pass(&EventConnector::OnBeginDrag, e); }
    void OnDrag(engine::PointerEventData& e) override { Pass(&EventConnector::OnDrag, e); }
    void OnEndDrag(engine::PointerEventData& e) override { Pass(&EventConnector::OnEndDrag, e); }
    void OnScroll(engine::PointerEventData& e) override { Pass(&EventConnector::OnScroll, e); }
    void OnSubmit(engine::BaseEventData& e) override { Pass(&EventConnector::OnSubmit, e); }
    void OnSelect(engine::BaseEventData& e) override { Pass(&EventConnector::OnSelect, e); }
    void OnDeselect(engine::BaseEventData& e) override { Pass(&EventConnector::OnDeselect, e); }
    void OnUpdateSelected(engine::BaseEventData& e) override { Pass(&EventConnector::OnUpdateSelected, e); }

private:
    template <typename Data>
    void Pass(void (EventConnector::*handler)(Data&), Data& e) {
        ConnectorChain chain(this);
        if (!chain.entered())
            return;
        EventConnector* next = listener.Get();
        if (next && !ConnectorChain::Contains(next))
            (next->*handler)(e);
    }
};
