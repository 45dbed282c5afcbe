#pragma once
// The records the event system hands to handlers: the basic event data of selection and submit events, the
// move event of the arrow keys, one raycast hit and the pointer event.
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace engine {

class GameObject;
class BaseRaycaster;
class InputEventSystem;

class BaseEventData {
public:
    explicit BaseEventData(InputEventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    InputEventSystem* currentEventSystem() const { return eventSystem_.Get(); }
    GameObject* selectedObject() const;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    Ref<InputEventSystem> eventSystem_;
    bool used_ = false;
};

enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// One object under a screen point. Results are ordered topmost first (InputEventSystem::RaycastAll); `index` is
// the place in that order. Engine-UI hits carry their canvas's sorting order and their drawing depth (later drawn,
// higher).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    int32_t index = 0;
    int32_t sortingOrder = 0;
    int32_t depth = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int32_t pointerId = -1;
    Vector2 position;       // screen pixels from the lower left corner
    Vector2 delta;          // movement since the last event of this pointer
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;
    float clickTime = 0;  // unscaled time of the last press
    int32_t clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> lastPress;        // the object that took the previous press (double clicks)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
