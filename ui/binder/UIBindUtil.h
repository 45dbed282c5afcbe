#pragma once
// What the generated component classes call: binding a field to a member of the built component by its index
// in one of the three index spaces (children, page controllers, transitions), and registering a class for its
// item URL with the toolkit's object factory.
#include <cstdint>
#include <string>

#include "platform/runtime/Exceptions.h"
#include "platform/toolkit/GComponent.h"
#include "platform/toolkit/UIPackage.h"

namespace toolkit {
class Controller;
class Transition;
}  // namespace toolkit

class UIBindUtil {
public:
    // The child at `index` as T. A missing child throws ArgumentOutOfRangeException, a child of another kind
    // InvalidCastException, both naming the class and the member (`kind` names T in the message).
    template <typename T>
    static T* BindChild(toolkit::GComponent& owner, int32_t index, const char* kind, const char* className,
                        const char* member) {
        toolkit::GObject* child = owner.GetChildAt(index);
        if (!child)
            throw runtime::ArgumentOutOfRangeException(Where(className, member) + ": there is no child " +
                                                       std::to_string(index));
        T* bound = dynamic_cast<T*>(child);
        if (!bound)
            throw runtime::InvalidCastException(Where(className, member) + ": cannot cast child " +
                                                std::to_string(index) + " of kind " + child->kindName() + " to " +
                                                kind);
        return bound;
    }
    static toolkit::Controller* BindController(toolkit::GComponent& owner, int32_t index, const char* className,
                                               const char* member);
    static toolkit::Transition* BindTransition(toolkit::GComponent& owner, int32_t index, const char* className,
                                               const char* member);

    // Registers `creator` for `url`. Each URL belongs to one class: registering another class for a URL
    // already taken throws InvalidOperationException; registering the same class again (a restart runs the
    // registration again) only renews the entry.
    static void Bind(const std::string& url, const std::string& className, toolkit::UIObjectFactory::Creator creator);
    // The class registered for `url` by Bind; empty when none.
    static std::string BoundClass(const std::string& url);

private:
    static std::string Where(const char* className, const char* member) {
        return std::string(className) + "." + member;
    }
};
