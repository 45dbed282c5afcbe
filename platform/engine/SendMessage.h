#pragma once
// Messages by name: a method of a component is called because its name was given as text, the way the engine
// delivers the Android side's messages to a named object. C++ has no reflection, so a component type declares
// the methods that can be reached this way once, before the first message:
//
//   engine::MessageReceivers::Register<AndroidChannelCBApi>("onLoginBindToken",
//                                                           &AndroidChannelCBApi::onLoginBindToken);
//
// A receiver takes the message's text, or nothing (the text is then ignored). Registration is by exact type: a
// derived component receives only what is registered for its own type.
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Component.h"

namespace engine {

class GameObject;

class MessageReceivers {
public:
    using Receiver = std::function<void(Component&, const std::string&)>;

    template <typename T>
    static void Register(const std::string& method, void (T::*handler)(const std::string&)) {
        Add(typeid(T), method,
            [handler](Component& c, const std::string& value) { (static_cast<T&>(c).*handler)(value); });
    }
    template <typename T>
    static void Register(const std::string& method, void (T::*handler)()) {
        Add(typeid(T), method, [handler](Component& c, const std::string&) { (static_cast<T&>(c).*handler)(); });
    }

    // Whether the component's own type has a receiver of that name.
    static bool Receives(const Component& component, const std::string& method);

private:
    friend int SendMessage(GameObject* target, const std::string& method, const std::string& value);
    // A second registration of a name for a type replaces the first. Any thread.
    static void Add(const std::type_info& type, const std::string& method, Receiver receiver);
    // An empty function when the type has no receiver of that name.
    static Receiver Find(const std::type_info& type, const std::string& method);
};

// Calls `method` with `value` on every living component of `target` whose type receives it, in component
// order, and returns how many were called. A target that is null or destroyed, or on which nobody receives the
// message, gets an error line ("SendMessage <method> has no receiver!") and nothing else happens. A receiver's
// exception reaches the caller; the components after it are not called. Main thread only.
int SendMessage(GameObject* target, const std::string& method, const std::string& value = "");

}  // namespace engine
