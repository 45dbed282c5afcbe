/*
 * Turns index lookups on a built component into pointers that are never null, by throwing an
 * exception that names the class and member when the index finds nothing. It also guards the
 * toolkit's object factory with a process-wide map from item URL to class name, which Bind fills
 * and BoundClass reads.
 */
#include "ui/binder/UIBindUtil.h"

#include <unordered_map>

#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Transition.h"

namespace {

std::unordered_map<std::string, std::string>& BoundClasses() {
    static std::unordered_map<std::string, std::string> classes;
    return classes;
}

}  // namespace

toolkit::Controller* UIBindUtil::BindController(toolkit::GComponent& owner, int32_t index, const char* className,
                                                const char* member) {
    toolkit::Controller* controller = owner.GetControllerAt(index);
    if (!controller)
        throw runtime::ArgumentOutOfRangeException(Where(className, member) + ": there is no controller " +
                                                   std::to_string(index));
    return controller;
}

toolkit::Transition* UIBindUtil::BindTransition(toolkit::GComponent& owner, int32_t index, const char* className,
                                                const char* member) {
    toolkit::Transition* transition = owner.GetTransitionAt(index);
    if (!transition)
        throw runtime::ArgumentOutOfRangeException(Where(className, member) + ": there is no transition " +
                                                   std::to_string(index));
    return transition;
}

// The conflict check comes before both writes, so a refused call leaves the map and the factory
// unchanged. With a URL bound to class A, binding A again replaces the creator, while binding B
// throws and A stays in place.
void UIBindUtil::Bind(const std::string& url, const std::string& className, toolkit::UIObjectFactory::Creator creator) {
    auto& classes = BoundClasses();
    const auto it = classes.find(url);
    if (it != classes.end() && it->second != className)
        throw runtime::InvalidOperationException("[UIBindUtil]" + url + " is already bound to " + it->second +
                                                 ", not " + className);
    classes[url] = className;
    toolkit::UIObjectFactory::SetPackageItemExtension(url, std::move(creator));
}

std::string UIBindUtil::BoundClass(const std::string& url) {
    const auto it = BoundClasses().find(url);
    return it == BoundClasses().end() ? std::string() : it->second;
}
