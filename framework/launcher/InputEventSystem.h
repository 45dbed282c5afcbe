#pragma once
// The two parts of the input event-system template: the event system that routes pointer events to the objects
// under the pointer, and the standard input module that feeds it from touches, the mouse and keys. Headless they
// carry no behaviour yet; the template names them so that the launcher finds them on its copy.
#include "platform/engine/Behaviour.h"

class InputEventSystem : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "InputEventSystem";
};

class StandardInputModule : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "StandardInputModule";
};
