/*
 * Supplies the renderers' computed values: property overrides with defaults, a material made on
 * demand, a sprite's world box, and the sprite named by an object template. Sprites named in
 * templates come through the running engine's resource store, so that lookup needs a current
 * engine.
 */
#include "platform/engine/Renderer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(int32_t nameId) const {
    auto it = colors_.find(nameId);
    return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

float MaterialPropertyBlock::GetFloat(int32_t nameId) const {
    auto it = floats_.find(nameId);
    return it == floats_.end() ? 0.0f : it->second;
}

// The copy is taken once, at the first call; assigning `sharedMaterial` afterwards does not change
// what this returns. The renderer keeps ownership of the returned pointer.
Material* Renderer::material() {
    if (!material_) {
        material_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>("Default-Material", std::string());
    }
    return material_.get();
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite)
        return Bounds{t->position(), Vector3()};
    const float hw = sprite->BoundsWidth() / 2;
    const float hh = sprite->BoundsHeight() / 2;
    Vector3 lo = t->TransformPoint(Vector3(-hw, -hh, 0));
    Vector3 hi = lo;
    // All four corners are needed because rotation can make any of them the extreme. A 2 by 1
    // sprite turned 90 degrees about z gives a box 1 wide and 2 high.
    for (Vector3 corner : {Vector3(hw, -hh, 0), Vector3(-hw, hh, 0), Vector3(hw, hh, 0)}) {
        const Vector3 world = t->TransformPoint(corner);
        lo = Vector3::Min(lo, world);
        hi = Vector3::Max(hi, world);
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

// The first sprite renderer decides: if its field is absent or not a string the result is null,
// and later components are not tried.
std::shared_ptr<const Sprite> TemplateSprite(const ObjectTemplate& original) {
    for (const ComponentTemplate& component : original.components) {
        if (component.type != "SpriteRenderer")
            continue;
        const auto it = component.fields.find("sprite");
        if (it == component.fields.end() || !it->is_string() || !Engine::Current())
            return nullptr;
        return Engine::Current()->GetResourceStore().LoadSprite(it->get<std::string>());
    }
    return nullptr;
}

}  // namespace engine
