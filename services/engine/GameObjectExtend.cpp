/*
 * Changes an object's parent, layer and children. Both SetLayer overloads end in
 * SetLayerRecursively, which checks the number once and then lets ApplyLayer walk the tree, so a
 * refused layer leaves every object untouched.
 */
#include "services/engine/GameObjectExtend.h"

#include <vector>

#include "framework/log/LogUtil.h"
#include "platform/engine/LayerMask.h"
#include "services/engine/EngineUtil.h"

namespace {

// An inactive child keeps its layer, and so does everything below it; the start object is set
// whether active or not.
void ApplyLayer(engine::GameObject* go, int32_t layer) {
    go->SetLayer(layer);
    for (engine::Transform* child : go->transform()->children()) {
        if (child->gameObject()->activeSelf())
            ApplyLayer(child->gameObject(), layer);
    }
}

}  // namespace

// A null parent is tested first because its transform is read here. A bare nullptr fits both
// SetParent overloads equally and does not compile, so callers must pass a typed pointer.
void GameObjectExtend::SetParent(engine::GameObject* go, engine::GameObject* parent, bool worldPositionStays) {
    go->transform()->SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
}

void GameObjectExtend::SetParent(engine::GameObject* go, engine::Transform* parent, bool worldPositionStays) {
    go->transform()->SetParent(parent, worldPositionStays);
}

void GameObjectExtend::SetLayer(engine::GameObject* go, const std::string& layerName) {
    SetLayerRecursively(go, engine::LayerMask::NameToLayer(layerName));
}

// The value is used as a layer number, not as a bit mask: 5 means layer 5, while the mask 1 << 5 =
// 32 is out of range and refused.
void GameObjectExtend::SetLayer(engine::GameObject* go, int32_t layerMask) {
    SetLayerRecursively(go, layerMask);
}

void GameObjectExtend::DestroyAllChild(engine::GameObject* go) {
    // A destroyed child leaves the list at once, so the children are taken first.
    const std::vector<engine::Transform*> children = go->transform()->children();
    // Inactive children are destroyed as well, unlike in the layer walk, which skips them.
    for (engine::Transform* child : children)
        EngineUtil::Destroy(child->gameObject());
}

void GameObjectExtend::SetLayerRecursively(engine::GameObject* go, int32_t layer) {
    if (layer < 0 || layer >= engine::LayerMask::LayerCount) {
        LogUtil::LogErrorFormat(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]: {0} ({1})", layer,
            go->name());
        return;
    }
    ApplyLayer(go, layer);
}
