#pragma once
// Operations on one engine object: its parent, its layer (with the active objects below it), its children
// and its sole component of a type.
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"

class GameObjectExtend {
public:
    // Puts the object under the parent (null: makes it a root). worldPositionStays keeps it where it is in
    // the world; otherwise its local placement is kept relative to the new parent.
    static void SetParent(engine::GameObject* go, engine::GameObject* parent, bool worldPositionStays);
    static void SetParent(engine::GameObject* go, engine::Transform* parent, bool worldPositionStays);
    // Sets the layer named so on the object and on every active object below it. A name that names no layer
    // is logged and changes nothing, as the engine refuses a layer outside 0..31.
    static void SetLayer(engine::GameObject* go, const std::string& layerName);
    // Takes the mask's value as the layer number (same rule and refusal).
    static void SetLayer(engine::GameObject* go, int32_t layerMask);
    static void DestroyAllChild(engine::GameObject* go);
    // The object's component of type T, added first when it has none.
    template <typename T>
    static T* GetSoleComponent(engine::GameObject* go) {
        return go->GetOrAddComponent<T>();
    }

private:
    // Sets `layer` on the object and every active object below it; a layer outside 0..31 is logged and
    // changes nothing.
    static void SetLayerRecursively(engine::GameObject* go, int32_t layer);
};
