#pragma once
// Placement of component singletons in the object tree, shared by every SingletonMono<T>.
#include <string>
#include <typeinfo>

namespace engine {
class GameObject;
}

class SingletonRoot {
public:
    // The class name of T without namespace: the name of the object that carries T's single instance.
    template <typename T>
    static std::string TypeName() {
        return ClassName(typeid(T));
    }
    static std::string ClassName(const std::type_info& type);

    // Without "[EngineSingleton]" the object stays a root. With an empty name it becomes a child of
    // "[EngineSingleton]"; otherwise a child of the direct child of that name, created on first need (and kept in
    // AppObjConst when it is "[Manager]", "[Dispatcher]" or "[Loader]"). The local placement is kept.
    static void Place(engine::GameObject* go, const std::string& parentRootName);
};
