#pragma once
// Keys, touches and the mouse as seen by one frame. Events injected between frames (by tests or by the
// desktop driver) become the next frame's input in its input step; "down" and "up" states and touches last
// for that frame only, held keys until they are released.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Menu = 319,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
};

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();

    static int32_t touchCount();
    // Throws runtime::ArgumentOutOfRangeException outside [0, touchCount).
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& touches();
    // The text typed in this frame (UTF-8), as the focused input field takes it.
    static const std::string& inputString();

    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static bool GetMouseButton(int32_t button);

    // Injection: takes effect in the next frame's input step.
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectTouch(const Touch& touch);
    static void InjectText(const std::string& text);
    static void InjectMousePosition(Vector3 position);
    static void InjectMouseButtonDown(int32_t button);
    static void InjectMouseButtonUp(int32_t button);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame();
    static void EndFrame();
};

}  // namespace engine
