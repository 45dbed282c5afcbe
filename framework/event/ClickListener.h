#pragma once
// Per-object pointer callbacks for scene objects, with long press (on game time, so never while the time scale
// is 0) and double click. A press marks the object pressed; holding it for `longPressDuration` fires onLongPress
// once; release fires onClickUp and, after a long press, onLongPressUp; the click after a long press fires no
// onClick while onLongPress is set. Leaving the object clears the press.
#include "framework/event/EventDelegates.h"
#include "framework/event/ListenerAttach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/EventHandlers.h"

class ClickListener : public engine::Behaviour,
                      public ColliderListenerAttach<ClickListener>,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    VoidDataDelegate onPointerEnter;
    VoidDataDelegate onPointerExit;
    VoidDataDelegate onClickDown;
    VoidDataDelegate onClickUp;
    VoidDataDelegate onClick;
    VoidDataDelegate onDblClick;
    VoidGameObjectDelegate onLongPress;
    VoidDataDelegate onLongPressUp;
    float longPressDuration = 1;
    bool isPointerDown = false;
    bool isLongPressTriggered = false;
    float pointerDownTime = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::BoxCollider> boxCollider;

    engine::BoxCollider2D* GetBoxCollider2D() { return RememberedCollider(gameObject(), boxCollider2D); }
    engine::BoxCollider* GetBoxCollider() { return RememberedCollider(gameObject(), boxCollider); }
    void ClearAllEvent();
    void InvokeOnClick(engine::PointerEventData& eventData) { onClick.Invoke(eventData); }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    void Update() override;
    void OnDestroy() override;
};
