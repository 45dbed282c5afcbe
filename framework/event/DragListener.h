/*
 * Lets other code subscribe to the drag, drop, press and selection-update events of one object.
 * The engine calls an override, which at once invokes the matching field with the same event
 * object, so all its handlers share that object and see each other's changes to it. Nothing is
 * remembered between events, so there is no long press or double click as in ClickListener.
 */
#pragma once
// Per-object drag callbacks: each event goes to its callback field.
#include "framework/event/EventDelegates.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/EventHandlers.h"

// Pointer enter, exit and scroll are not among these interfaces; EventListener covers them.
class DragListener : public engine::Behaviour,
                     public ColliderListenerAttach<DragListener>,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler,
                     public engine::IUpdateSelectedHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    VoidDataDelegate onInitializePotentialDrag;
    VoidDataDelegate onBeginDrag;
    VoidDataDelegate onDrag;
    VoidDataDelegate onEndDrag;
    VoidDataDelegate onDrop;
    VoidDataDelegate onClickDown;
    VoidDataDelegate onClickUp;
    // Fires for each click event received, with no check here whether a drag came before it.
    VoidDataDelegate onClick;
    // Takes the basic event data, unlike the fields above, because the update-selected handler is
    // not given a pointer event.
    VoidBaseDataDelegate onUpdateSelect;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::BoxCollider> boxCollider;

    engine::BoxCollider2D* GetBoxCollider2D() { return RememberedCollider(gameObject(), boxCollider2D); }
    engine::BoxCollider* GetBoxCollider() { return RememberedCollider(gameObject(), boxCollider); }
    void ClearAllEvent();

    void OnInitializePotentialDrag(engine::PointerEventData& e) override { onInitializePotentialDrag.Invoke(e); }
    void OnBeginDrag(engine::PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(engine::PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(engine::PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnDrop(engine::PointerEventData& e) override { onDrop.Invoke(e); }
    void OnUpdateSelected(engine::BaseEventData& e) override { onUpdateSelect.Invoke(e); }
    void OnPointerDown(engine::PointerEventData& e) override { onClickDown.Invoke(e); }
    void OnPointerUp(engine::PointerEventData& e) override { onClickUp.Invoke(e); }
    void OnPointerClick(engine::PointerEventData& e) override { onClick.Invoke(e); }

    // Drops the handlers together with whatever they captured, so a destroyed listener no longer
    // keeps those objects alive.
    void OnDestroy() override { ClearAllEvent(); }
};
