/*
 * Connects pointer, key and selection events to the components that want them. A caller picks a
 * handler interface and the matching static function of ExecuteEvents, and Execute finds the
 * components with that interface on one object and calls them through the function.
 * GetEventHandler climbs the parents to the nearest object that can take the kind, and
 * ExecuteHierarchy joins that search with the delivery. ExecuteEvents keeps no state, so what
 * passes between handlers travels in the event data, which they receive by reference. EventTrigger
 * is a ready base that implements the whole set of interfaces with empty methods.
 */
#pragma once
// The handler kinds of the event system, one interface per event, and the delivery of one kind to an object.
//
// A component handles an event kind by deriving from its interface. Delivery goes to every component of the
// object that implements the kind and is active (a behaviour: active and enabled), in component order, over a
// copy of the list; a handler's exception is logged and the others still run.
#include <exception>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EventData.h"
#include "platform/engine/GameObject.h"

namespace engine {

// The common root of the handler kinds. The interfaces derive from it virtually, so a component
// that implements several of them has one such base, and converting it to this type is not
// ambiguous.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

// The functions from here to cancelHandler give the differently typed interface methods one
// signature, EventFunction<H>, so that a single Execute template serves them all. The kind H and
// the function passed must belong together; the parameter type makes the compiler check this.
class ExecuteEvents {
public:
    // Calls one handler kind's method with the event data.
    template <typename H>
    using EventFunction = void (*)(H& handler, BaseEventData& eventData);

    // The pointer kinds narrow the event data with an unchecked cast, so Execute must be given a
    // PointerEventData for them, although its signature accepts the base type.
    static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }
    static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }
    static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }
    static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }
    static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }
    static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
        h.OnInitializePotentialDrag(Pointer(d));
    }
    static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }
    static void dragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }
    static void endDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }
    static void dropHandler(IDropHandler& h, BaseEventData& d) { h.OnDrop(Pointer(d)); }
    static void scrollHandler(IScrollHandler& h, BaseEventData& d) { h.OnScroll(Pointer(d)); }
    // The update-selected, select, deselect, submit and cancel kinds take the base data as it is,
    // so a pointer event can be passed too, as happens when a press clears the selection.
    static void updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }
    static void selectHandler(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
    static void deselectHandler(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }
    // The move kind is the one that needs an AxisEventData; other data passed here would be read
    // as the wrong type.
    static void moveHandler(IMoveHandler& h, BaseEventData& d) { h.OnMove(Axis(d)); }
    static void submitHandler(ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }
    static void cancelHandler(ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }

    // Whether the object has an active handler of kind H.
    template <typename H>
    static bool CanHandleEvent(const GameObject* target) {
        // An inactive object takes no events, whatever the state of its own components.
        if (!IsAlive(target) || !target->activeInHierarchy())
            return false;
        // One active handler is enough; a disabled behaviour of this kind does not make the object
        // a target, so a search through the parents goes on past it.
        for (H* h : target->GetComponents<H>()) {
            if (IsActiveHandler(h))
                return true;
        }
        return false;
    }

    // Delivers kind H to every active handler of the object; true when there was one.
    template <typename H>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<H> function) {
        // A null function counts as nothing handled, the same result as for an object without an
        // active handler.
        if (!IsAlive(target) || !target->activeInHierarchy() || !function)
            return false;
        std::vector<H*> handlers = target->GetComponents<H>();
        // A handler may destroy components that come later in the list, which leaves their raw
        // pointers in the copy unusable. The references are taken before the first call and tell,
        // for each index, whether the component still exists.
        std::vector<Ref<Component>> guards;
        guards.reserve(handlers.size());
        for (H* h : handlers)
            guards.emplace_back(dynamic_cast<Component*>(h));
        bool handled = false;
        for (size_t i = 0; i < handlers.size(); ++i) {
            // The guard is tested first, because the raw handler pointer may be looked at only
            // while its component exists. The active state is read just before each call, so a
            // handler that disables a later one keeps it from being called.
            if (!guards[i] || !IsActiveHandler(handlers[i]))
                continue;
            // Set before the call, so a handler that throws still counts as having handled the
            // event.
            handled = true;
            try {
                function(*handlers[i], eventData);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
        return handled;
    }

    // The object itself or its nearest parent that handles kind H; null when none does.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* root) {
        // The search starts at the object itself. For a label without a click handler inside a
        // button that has one, the label fails the test and the button is returned.
        for (GameObject* go = IsAlive(root) ? root : nullptr; go; go = go->parent()) {
            if (CanHandleEvent<H>(go))
                return go;
        }
        return nullptr;
    }

    // Delivers kind H to the object or its nearest parent that handles it; returns that object.
    template <typename H>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<H> function) {
        // The result is the object found by the search and does not depend on how its handlers
        // fared. Callers keep it, for example as the object that took the press.
        GameObject* handler = GetEventHandler<H>(root);
        if (handler)
            Execute<H>(handler, eventData, function);
        return handler;
    }

private:
    template <typename H>
    static bool IsActiveHandler(H* handler) {
        // H is not derived from Component, so the cast goes across the whole object and needs its
        // dynamic type. A handler that is no component gives null and is never called.
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || component->IsDestroyed())
            return false;
        // A component that is not a behaviour has no enabled switch, so it counts as active as
        // long as it is not destroyed.
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        return !behaviour || behaviour->isActiveAndEnabled();
    }
    // The cast is static and costs nothing at run time; the match between event kind and data type
    // is the caller's duty.
    static PointerEventData& Pointer(BaseEventData& d) { return static_cast<PointerEventData&>(d); }
    static AxisEventData& Axis(BaseEventData& d) { return static_cast<AxisEventData&>(d); }
};

// The event-trigger base: a behaviour that handles every event kind and does nothing with any of them;
// derived components override the handlers they need.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    // An active trigger makes its object a handler of every kind, even of those a derived class
    // leaves empty. GetEventHandler therefore stops at this object, and a parent with a real
    // handler of that kind is not reached.
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {}
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
    void OnDrop(PointerEventData&) override {}
    void OnScroll(PointerEventData&) override {}
    void OnUpdateSelected(BaseEventData&) override {}
    void OnSelect(BaseEventData&) override {}
    void OnDeselect(BaseEventData&) override {}
    void OnMove(AxisEventData&) override {}
    void OnSubmit(BaseEventData&) override {}
    void OnCancel(BaseEventData&) override {}
};

}  // namespace engine
