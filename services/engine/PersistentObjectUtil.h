#pragma once
// Keeps root objects alive across scene loads.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

class PersistentObjectUtil {
public:
    // Marks the object's root to survive scene loads; null or destroyed: nothing.
    static void SetDontDestroyOnLoad(engine::GameObject* go);
    // The same for the component's object.
    static void SetDontDestroyOnLoad(engine::Component* component);
};
