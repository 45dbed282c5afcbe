#pragma once
// The event system: its two components sit on one object (the template "Preset/EngineEventSystem/EngineEventSystem"
// names them "InputEventSystem" and "StandardInputModule").
//
// InputEventSystem raycasts through every enabled raycaster and keeps the selected object. The first enabled one
// is `current()`. Each frame step it lets the input module on its object process the frame's input.
//
// StandardInputModule turns touches (injected by the UI toolkit's tap router, by tests or by the desktop driver)
// into pointer events on the first object hit: enter, exit, down (to the object or its nearest parent with a
// down handler, else a click handler), up, click (when released over the object that took the press; click count
// 2 for a second press on that object within `doubleClickTime` unscaled seconds), potential drag, begin drag
// (after moving `pixelDragThreshold` pixels), drag, end drag and drop. A finger stays down from its Began touch to
// its Ended or Canceled one, whether or not the frames between carry a touch for it. It also sends
// update-selected to the selected object every frame, move for the arrow keys, submit for Return and cancel for
// Escape while an object is selected.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EventData.h"
#include "platform/engine/Input.h"

namespace engine {

class StandardInputModule;

class InputEventSystem : public Behaviour {
public:
    static constexpr const char* TypeName = "InputEventSystem";

    // The first active and enabled event system; null when none.
    static InputEventSystem* current();

    InputEventSystem() = default;
    // A copy starts with nothing selected.
    InputEventSystem(const InputEventSystem& other) : Behaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

    int32_t pixelDragThreshold = 10;

    // Every enabled raycaster's hits at the event's position, topmost first: raycasters of cameras with a higher
    // depth come first, then those of higher priority (the overlay canvases' above all others, by their sorting
    // order); then hits of a higher sorting order, then the later drawn, then the nearer.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether the finger (pointer id) is over an object that the event system handles events for.
    bool IsPointerOverGameObject(int32_t pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (each told through its handlers).
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

class StandardInputModule : public Behaviour {
public:
    static constexpr const char* TypeName = "StandardInputModule";
    static constexpr float doubleClickTime = 0.3f;

    StandardInputModule() = default;
    // A copy starts with no pointers down.
    StandardInputModule(const StandardInputModule& other) : Behaviour(other) {}

    // Processes this frame's input (called by the event system's frame step).
    void Process();
    // The pointer data of a finger; null before its first touch.
    PointerEventData* GetPointerData(int32_t pointerId) const;
    // The object whose click handlers ran last (for drivers and tests that ask what a tap reached); null when
    // none ran since the last ClearLastClick.
    GameObject* lastClick() const { return lastClick_.Get(); }
    void ClearLastClick() { lastClick_ = nullptr; }

private:
    InputEventSystem* System() const;
    PointerEventData& PointerFor(const Touch& touch);
    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void SendSelectionEvents();

    std::map<int32_t, std::shared_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> raycastResults_;
    Ref<GameObject> lastClick_;
};

}  // namespace engine
