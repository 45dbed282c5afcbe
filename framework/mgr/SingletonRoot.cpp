/*
 * Names the objects of component singletons and hangs them in the tree, creating group roots on
 * demand.
 */
#include "framework/mgr/SingletonRoot.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/app/AppObjConst.h"
#include "platform/engine/GameObject.h"

std::string SingletonRoot::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The search for "::" stops at the template bracket, so namespaces inside the arguments are
    // ignored: "a::B<c::D>" gives "B<c::D>". Without a bracket the position is npos and the whole
    // name is searched.
    const auto templateStart = name.find('<');
    const auto colon = name.rfind("::", templateStart);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void SingletonRoot::Place(engine::GameObject* go, const std::string& parentRootName) {
    engine::GameObject* engineSingleton = AppObjConst::EngineSingletonGo.Get();
    if (!go || !engineSingleton)
        return;
    if (parentRootName.empty()) {
        go->transform()->SetParent(engineSingleton->transform(), false);
        return;
    }
    engine::Transform* root = nullptr;
    // Only direct children are compared, and the first match wins, so singletons naming the same
    // root share it.
    for (engine::Transform* child : engineSingleton->transform()->children()) {
        if (child->gameObject()->name() == parentRootName) {
            root = child;
            break;
        }
    }
    if (!root) {
        engine::GameObject* created = engine::GameObject::Create(parentRootName, engineSingleton);
        // The reference kept here is what GlobalMgr::DisposeAllMgr later destroys.
        if (parentRootName == AppObjConst::ManagerGoName) {
            AppObjConst::ManagerGo = created;
        } else if (parentRootName == AppObjConst::DispatcherGoName) {
            AppObjConst::DispatcherGo = created;
        } else if (parentRootName == AppObjConst::LoaderGoName) {
            AppObjConst::LoaderGo = created;
        }
        root = created->transform();
    }
    go->transform()->SetParent(root, false);
}
