/*
 * Holds the input of the current frame apart from the input injected for the next one. The Inject
 * calls write to the pending fields, BeginFrame moves these into the fields that the queries read,
 * and EndFrame clears what lasts for one frame. Mouse buttons are ordinary key codes, so they
 * share the key tables and the same path.
 */
#include "platform/engine/Input.h"

#include <bitset>
#include <string>

#include "platform/runtime/Exceptions.h"

namespace engine {

namespace {
constexpr size_t kKeySlots = 512;

struct InputState {
    std::bitset<kKeySlots> held;
    std::bitset<kKeySlots> down;
    std::bitset<kKeySlots> up;
    std::bitset<kKeySlots> pendingDown;
    std::bitset<kKeySlots> pendingUp;
    std::vector<Touch> touches;
    std::vector<Touch> pendingTouches;
    std::string text;
    std::string pendingText;
    Vector3 mousePosition;
    Vector3 pendingMousePosition;
    // Concerns the mouse position alone; without a new one, the last position stays.
    bool anyPending = false;
};

InputState& State() {
    static InputState state;
    return state;
}

// Keeps the index inside the bitsets, whose set and test throw when out of range. A negative code
// becomes a huge number in the cast and so lands in slot 0 too.
size_t Slot(KeyCode key) {
    auto v = static_cast<size_t>(key);
    return v < kKeySlots ? v : 0;
}

// Buttons 0 to 2 map to 323 to 325. Other numbers give None, which the queries answer with false
// and the injections ignore.
KeyCode MouseKey(int32_t button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && State().down.test(Slot(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && State().up.test(Slot(key));
}
bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && State().held.test(Slot(key));
}
// Includes mouse buttons, as they sit in the same table.
bool Input::anyKeyDown() {
    return State().down.any();
}

int32_t Input::touchCount() {
    return static_cast<int32_t>(State().touches.size());
}

Touch Input::GetTouch(int32_t index) {
    const auto& t = State().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) {
        throw runtime::ArgumentOutOfRangeException("Index out of bounds: touch " + std::to_string(index));
    }
    return t[static_cast<size_t>(index)];
}

// The list behind this reference is refilled by BeginFrame and emptied by EndFrame, so copy what
// must outlast the frame.
const std::vector<Touch>& Input::touches() {
    return State().touches;
}

const std::string& Input::inputString() {
    return State().text;
}

Vector3 Input::mousePosition() {
    return State().mousePosition;
}
bool Input::GetMouseButtonDown(int32_t button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int32_t button) {
    return GetKeyUp(MouseKey(button));
}
bool Input::GetMouseButton(int32_t button) {
    return GetKey(MouseKey(button));
}

void Input::InjectKeyDown(KeyCode key) {
    if (key == KeyCode::None)
        return;
    State().pendingDown.set(Slot(key));
}

void Input::InjectKeyUp(KeyCode key) {
    if (key == KeyCode::None)
        return;
    State().pendingUp.set(Slot(key));
}

void Input::InjectTouch(const Touch& touch) {
    State().pendingTouches.push_back(touch);
}

// Pieces injected before the same frame are joined in call order.
void Input::InjectText(const std::string& text) {
    State().pendingText += text;
}

void Input::InjectMousePosition(Vector3 position) {
    State().pendingMousePosition = position;
    State().anyPending = true;
}

void Input::InjectMouseButtonDown(int32_t button) {
    InjectKeyDown(MouseKey(button));
}
void Input::InjectMouseButtonUp(int32_t button) {
    InjectKeyUp(MouseKey(button));
}

void Input::Reset() {
    State() = InputState{};
}

// Must run before the frame's code reads any input, with EndFrame after it.
void Input::BeginFrame() {
    InputState& s = State();
    s.down = s.pendingDown;
    s.up = s.pendingUp;
    s.held |= s.pendingDown;
    // Releases come after presses, so a key tapped between two frames reports both down and up in
    // this frame but isn't left held.
    s.held &= ~s.pendingUp;
    s.pendingDown.reset();
    s.pendingUp.reset();
    // The swap hands over the new touches, and the clear then discards the old ones now in the
    // pending list.
    s.touches.swap(s.pendingTouches);
    s.pendingTouches.clear();
    s.text.swap(s.pendingText);
    s.pendingText.clear();
    if (s.anyPending) {
        s.mousePosition = s.pendingMousePosition;
        s.anyPending = false;
    }
}

// Held keys, the mouse position and pending input are left alone, so events injected during the
// frame still reach the next one.
void Input::EndFrame() {
    InputState& s = State();
    s.down.reset();
    s.up.reset();
    s.touches.clear();
    s.text.clear();
}

}  // namespace engine
