/*
 * Gives other code one subscription field per event, so it can react to pointer, drag, scroll and
 * selection input without a trigger class of its own. An event goes from the engine to the
 * override and straight on to the field's handlers, with no filtering and no state kept in
 * between. The fields live as long as the component and are emptied when it is destroyed.
 */
#pragma once
// Per-object callbacks for every event kind on the event-trigger base; move and cancel keep the base's handling.
#include "framework/event/EventDelegates.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/EventHandlers.h"

// The overrides below do not call the base versions, so whatever the trigger base does for these
// events is replaced by the callbacks.
class EventListener : public engine::EventTrigger, public ColliderListenerAttach<EventListener> {
public:
    VoidDataDelegate onClickDown;
    VoidDataDelegate onClickUp;
    // Fires on each click event, whatever the length of the hold or the click count; ClickListener
    // is the one that tells those apart.
    VoidDataDelegate onClick;
    VoidDataDelegate onInitializePotentialDrag;
    VoidDataDelegate onBeginDrag;
    VoidDataDelegate onDrag;
    VoidDataDelegate onEndDrag;
    VoidDataDelegate onDrop;
    VoidDataDelegate onPointerEnter;
    VoidDataDelegate onPointerExit;
    VoidDataDelegate onScroll;
    // Submit and the selection events below carry basic event data, so their handlers have no
    // pointer position to read.
    VoidBaseDataDelegate onSubmit;
    VoidBaseDataDelegate onSelect;
    VoidBaseDataDelegate onDeselect;
    VoidBaseDataDelegate onUpdateSelect;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::BoxCollider> boxCollider;

    engine::BoxCollider2D* GetBoxCollider2D() { return RememberedCollider(gameObject(), boxCollider2D); }
    engine::BoxCollider* GetBoxCollider() { return RememberedCollider(gameObject(), boxCollider); }
    void ClearAllEvent();

    void OnPointerDown(engine::PointerEventData& e) override { onClickDown.Invoke(e); }
    void OnPointerUp(engine::PointerEventData& e) override { onClickUp.Invoke(e); }
    void OnPointerClick(engine::PointerEventData& e) override { onClick.Invoke(e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { onInitializePotentialDrag.Invoke(e); }
    void OnBeginDrag(engine::PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(engine::PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(engine::PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnDrop(engine::PointerEventData& e) override { onDrop.Invoke(e); }
    void OnPointerEnter(engine::PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(engine::PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnScroll(engine::PointerEventData& e) override { onScroll.Invoke(e); }
    void OnSubmit(engine::BaseEventData& e) override { onSubmit.Invoke(e); }
    void OnSelect(engine::BaseEventData& e) override { onSelect.Invoke(e); }
    void OnDeselect(engine::BaseEventData& e) override { onDeselect.Invoke(e); }
    // The field name drops the final "ed" of the handler's name; both stand for the same event.
    void OnUpdateSelected(engine::BaseEventData& e) override { onUpdateSelect.Invoke(e); }

    void OnDestroy() override { ClearAllEvent(); }
};
