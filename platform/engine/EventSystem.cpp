/*
 * Turns each frame's touches and key presses into handler calls on game objects. Update of the
 * current system calls the module's Process, which first serves the selected object and then takes
 * the touches one by one: raycast, press or release, then hover and drag. What must last between
 * frames, such as the pressed, dragged and hovered objects and the click count, lives in one
 * PointerEventData for each finger. Handlers can destroy, disable or reselect objects at any
 * point, so the code holds objects through Ref and reads them again after handler calls.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/EventHandlers.h"
#include "platform/engine/Raycasters.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// The enabled systems in the order they were enabled; the front one is the current system. The
// list is created on first use, so it does not depend on the initialisation order of other
// statics.
std::vector<InputEventSystem*>& Systems() {
    static std::vector<InputEventSystem*> list;
    return list;
}

// Topmost first: between raycasters, the deeper camera (when both have one), then the higher priority (overlay
// canvases above the rest); then the higher sorting order, the later drawn, the nearer.
bool RanksAbove(const RaycastResult& a, const RaycastResult& b) {
    // A raycaster may be gone by now, and its reference then gives null; such hits are ranked by
    // their own values alone.
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    if (ma != mb && ma && mb) {
        const Camera* ca = ma->eventCamera();
        const Camera* cb = mb->eventCamera();
        // Camera depth decides only when both raycasters have a camera and the depths differ;
        // otherwise the priorities are compared. Depths 2 and 1 put the first hit on top whatever
        // its priority.
        if (ca && cb && ca->depth != cb->depth)
            return ca->depth > cb->depth;
        const int32_t pa = ma->sortOrderPriority(), pb = mb->sortOrderPriority();
        if (pa != pb)
            return pa > pb;
    }
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    // Full ties compare as false both ways, and the stable sort then keeps the order in which the
    // hits were collected.
    return a.distance < b.distance;
}

}  // namespace

BaseEventData::BaseEventData(InputEventSystem* eventSystem) : eventSystem_(eventSystem) {}

// Asks the system at the time of the call, so the answer follows a selection change made while the
// event is being delivered.
GameObject* BaseEventData::selectedObject() const {
    InputEventSystem* system = eventSystem_.Get();
    return system ? system->currentSelectedGameObject() : nullptr;
}

InputEventSystem* InputEventSystem::current() {
    const auto& list = Systems();
    return list.empty() ? nullptr : list.front();
}

void InputEventSystem::OnEnable() {
    Systems().push_back(this);
}

// When the current system is disabled, the next one in the list takes over; enabling it again puts
// it at the back.
void InputEventSystem::OnDisable() {
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void InputEventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    // A raycaster's own hits come topmost first; raycasters are ranked by camera depth and priority.
    std::vector<BaseRaycaster*> raycasters = BaseRaycaster::Enabled();
    // A raycast may disable or destroy another raycaster, so each one is checked again just before
    // its turn.
    std::vector<Ref<BaseRaycaster>> guards(raycasters.begin(), raycasters.end());
    for (const Ref<BaseRaycaster>& raycaster : guards) {
        if (BaseRaycaster* r = raycaster.Get(); r && r->isActiveAndEnabled())
            r->Raycast(eventData, raycastResults);
    }
    std::stable_sort(raycastResults.begin(), raycastResults.end(), RanksAbove);
    // The index is the rank after sorting, so the hit with index 0 is the topmost.
    for (size_t i = 0; i < raycastResults.size(); ++i)
        raycastResults[i].index = static_cast<int32_t>(i);
}

// A finger without pointer data gives false, and so does a lifted one, because its release clears
// pointerEnter.
bool InputEventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    const StandardInputModule* module = GetComponent<StandardInputModule>();
    const PointerEventData* data = module ? module->GetPointerData(pointerId) : nullptr;
    return data && data->pointerEnter.Get() != nullptr;
}

void InputEventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

// A selection made from inside a select or deselect handler is refused, so that handlers cannot loop.
void InputEventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // Selecting the object that is already selected sends no events. Passing null clears the
    // selection, and then only the deselect handlers run.
    if (selecting_ || selected_.Get() == selected)
        return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(old, eventData, &ExecuteEvents::deselectHandler);
    // Assigned between the two deliveries: deselect handlers still see the old object as the
    // selected one, select handlers already see the new one.
    selected_ = selected;
    if (selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, eventData, &ExecuteEvents::selectHandler);
    selecting_ = false;
}

void InputEventSystem::Update() {
    // Only the current system processes input; with two enabled systems each touch would otherwise
    // be delivered twice.
    if (current() != this)
        return;
    if (StandardInputModule* module = GetComponent<StandardInputModule>(); module && module->isActiveAndEnabled())
        module->Process();
}

// ---- input module --------------------------------------------------------------------------------------------

InputEventSystem* StandardInputModule::System() const {
    // The module finds its system on its own object, so the two components must sit together.
    return GetComponent<InputEventSystem>();
}

PointerEventData* StandardInputModule::GetPointerData(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// The entry stays after the finger is lifted, which lets a later press be compared with the last
// one for the click count. A new entry starts at the touch's position, so a first touch that is
// not a Began one has a delta of zero rather than a jump from the origin.
PointerEventData& StandardInputModule::PointerFor(const Touch& touch) {
    auto& slot = pointers_[touch.fingerId];
    if (!slot) {
        slot = std::make_shared<PointerEventData>(System());
        slot->pointerId = touch.fingerId;
        slot->position = touch.position;
    }
    return *slot;
}

void StandardInputModule::Process() {
    SendSelectionEvents();
    // The frame's touches, copied: a handler may inject touches for the next frame.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        // A handler of an earlier touch may have disabled the module; the remaining touches of
        // this frame are then dropped.
        if (!isActiveAndEnabled())
            return;
        ProcessTouch(touch);
    }
}

void StandardInputModule::ProcessTouch(const Touch& touch) {
    InputEventSystem* system = System();
    if (!system)
        return;
    PointerEventData& data = PointerFor(touch);
    data.Reset();
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // The delta needs the previous position, so it is taken before the position is overwritten:
    // from (10, 10) to (13, 14) it is (3, 4).
    data.delta = pressed ? Vector2::zero() : touch.position - data.position;
    data.position = touch.position;
    system->RaycastAll(data, raycastResults_);
    if (raycastResults_.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = raycastResults_.front();
    raycastResults_.clear();

    // The press comes first, because it chooses the drag target that ProcessDrag uses. A lifted
    // finger hovers over nothing, so a release skips move and drag and sends the exits instead.
    ProcessPress(data, pressed, released);
    if (!released) {
        ProcessMove(data);
        ProcessDrag(data);
    } else {
        HandlePointerExitAndEnter(data, nullptr);
    }
}

void StandardInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // A press keeps the selection if its nearest select handler is the selected object, as
        // with a press on a child of it. Any other press clears the selection, one on empty space
        // included; selecting something new is left to the handlers.
        if (InputEventSystem* system = System();
            system && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != system->currentSelectedGameObject())
            system->SetSelectedGameObject(nullptr, data);

        HandlePointerExitAndEnter(data, over);
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &ExecuteEvents::pointerDownHandler);
        // Without a down handler the click handler's object takes the press, so that the release
        // can still become a click on it.
        if (!newPressed)
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

        const float now = Time::UnscaledTime();
        // The time runs from press to press. With a limit of 0.3, presses on one object at 1.0 and
        // 1.2 give a count of 2, while a next one at 1.6 is 0.4 later and starts again at 1.
        if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < doubleClickTime)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.lastPress = newPressed;
        data.rawPointerPress = over;

        // The drag target is fixed at the press and stays the same wherever the finger moves.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                    &ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        if (GameObject* press = data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, data, &ExecuteEvents::pointerUpHandler);
        // The click needs the object under the release to resolve to the same handler as the
        // press. Pressing a button's label and releasing over its icon is a click, since both lead
        // to the button.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Read again, because an up handler may have destroyed the object.
        GameObject* press = data.pointerPress.Get();
        if (press && press == clickHandler && data.eligibleForClick) {
            // A click handler may destroy its own object. The reference is taken before the call,
            // as the raw pointer may not be usable after it.
            const Ref<GameObject> clicked = press;
            if (ExecuteEvents::Execute<IPointerClickHandler>(press, data, &ExecuteEvents::pointerClickHandler))
                lastClick_ = clicked;
        } else if (data.pointerDrag.Get() && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &ExecuteEvents::dropHandler);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // End drag comes after the drop and while dragging is still set, so the drop target hears
        // of the drag before its source is told that it ended.
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &ExecuteEvents::endDragHandler);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void StandardInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void StandardInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // A finger that rests sends no drag events, and a drag cannot begin without movement.
    if (!drag || !data.IsPointerMoving())
        return;
    InputEventSystem* system = System();
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10;
    // Squared lengths are compared, which saves a square root. With a threshold of 10, a move of
    // (6, 8) gives 36 + 64 = 100 and begins the drag; (6, 7) gives 85 and does not.
    if (!data.dragging &&
        (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &ExecuteEvents::beginDragHandler);
        data.dragging = true;
    }
    if (!data.dragging)
        return;
    // Dragging something other than what took the press ends that press: it gets its up and no click.
    if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again, since the begin-drag or up handlers may have destroyed the dragged object.
    if (GameObject* still = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(still, data, &ExecuteEvents::dragHandler);
}

// Exit goes to the old object and those of its parents that the new one is not under; enter to the new object
// and its parents up to the common one.
void StandardInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter)
        return;
    // The walk goes upwards from the old object, so the first match is the nearest common parent.
    // With A the parent of B and D, and C under B, moving from C to D finds A: C and B get exit, D
    // gets enter, and A hears nothing.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent()) {
        for (GameObject* b = newEnter; b; b = b->parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    // Both lists are complete before a handler runs, because handlers may reparent or destroy
    // objects and so change the chains being walked.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* a = old; a && a != common; a = a->parent())
        exits.emplace_back(a);
    for (GameObject* b = newEnter; b && b != common; b = b->parent())
        enters.emplace_back(b);
    data.pointerEnter = newEnter;
    for (const Ref<GameObject>& go : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(go.Get(), data, &ExecuteEvents::pointerExitHandler);
    for (const Ref<GameObject>& go : enters)
        ExecuteEvents::Execute<IPointerEnterHandler>(go.Get(), data, &ExecuteEvents::pointerEnterHandler);
}

void StandardInputModule::SendSelectionEvents() {
    InputEventSystem* system = System();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected)
        return;
    BaseEventData data(system);
    // This handler may change the selection, so the key events below ask for the selected object
    // again each time.
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &ExecuteEvents::updateSelectedHandler);
    AxisEventData axis(system);
    // At most one direction is sent per frame; when several arrows go down together, left wins
    // over right, right over up, and up over down.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        axis.moveDir = MoveDirection::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        axis.moveDir = MoveDirection::Right;
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        axis.moveDir = MoveDirection::Up;
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        axis.moveDir = MoveDirection::Down;
    if (axis.moveDir != MoveDirection::None) {
        // Indexed by the numeric value of MoveDirection, so the rows must follow the order of that
        // enum. None has no row, which is why it is excluded first.
        static constexpr Vector2 kDirs[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        axis.moveVector = kDirs[static_cast<int32_t>(axis.moveDir)];
        if (GameObject* target = system->currentSelectedGameObject())
            ExecuteEvents::Execute<IMoveHandler>(target, axis, &ExecuteEvents::moveHandler);
    }
    BaseEventData keys(system);
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (GameObject* target = system->currentSelectedGameObject())
            ExecuteEvents::Execute<ISubmitHandler>(target, keys, &ExecuteEvents::submitHandler);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (GameObject* target = system->currentSelectedGameObject())
            ExecuteEvents::Execute<ICancelHandler>(target, keys, &ExecuteEvents::cancelHandler);
    }
}

}  // namespace engine
