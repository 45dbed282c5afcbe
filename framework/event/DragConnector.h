#pragma once
// Passes begin drag, drag and end drag on to the same handler of the DragConnector in `listener`; a chain of
// connectors ends in one without listener, and never passes an event twice through one connector.
#include "framework/event/ConnectorChain.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventHandlers.h"

class DragConnector : public engine::Behaviour,
                      public ListenerAttach<DragConnector>,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::Ref<DragConnector> listener;

    void OnBeginDrag(engine::PointerEventData& e) override { Pass(&DragConnector::OnBeginDrag, e); }
    void OnDrag(engine::PointerEventData& e) override { Pass(&DragConnector::OnDrag, e); }
    void OnEndDrag(engine::PointerEventData& e) override { Pass(&DragConnector::OnEndDrag, e); }

private:
    void Pass(void (DragConnector::*handler)(engine::PointerEventData&), engine::PointerEventData& e) {
        ConnectorChain chain(this);
        if (!chain.entered())
            return;
        DragConnector* next = listener.Get();
        if (next && !ConnectorChain::Contains(next))
            (next->*handler)(e);
    }
};
