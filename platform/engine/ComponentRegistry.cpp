/*
 * Maps type names to the functions that create, read, clone and bind components, and keeps a
 * separate list of transform kinds keyed by template member. Registration builds type-erased
 * entries in the header's templates and stores them here through Add and AddTransform. Lookups go
 * through Ready(), which registers the engine's own components on first use. There is no locking,
 * so registration must not overlap with lookups on other threads.
 */
#include "platform/engine/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Raycasters.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ResourceStore.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, ComponentRegistry::Entry> byName;
    std::vector<ComponentRegistry::TransformEntry> transforms;
};

// A missing key keeps the camera's present value; a value of the wrong JSON type makes value()
// throw.
void ReadCamera(Camera& c, const nlohmann::json& f) {
    c.orthographic = f.value("orthographic", c.orthographic);
    c.orthographicSize = f.value("orthographicSize", c.orthographicSize);
    c.fieldOfView = f.value("fieldOfView", c.fieldOfView);
    c.depth = f.value("depth", c.depth);
    c.cullingMask = f.value("cullingMask", c.cullingMask);
    c.nearClipPlane = f.value("nearClipPlane", c.nearClipPlane);
    c.farClipPlane = f.value("farClipPlane", c.farClipPlane);
}

void ReadSpriteRenderer(SpriteRenderer& r, const nlohmann::json& f) {
    r.sortingOrder = f.value("sortingOrder", r.sortingOrder);
    r.sortingLayerName = f.value("sortingLayerName", r.sortingLayerName);
    const auto it = f.find("sprite");
    // The sprite is loaded by name through the current engine's store. Without an engine, or when
    // the field is not a string, the renderer keeps the sprite it has.
    if (it != f.end() && it->is_string() && Engine::Current())
        r.sprite = Engine::Current()->GetResourceStore().LoadSprite(it->get<std::string>());
}

// The bare registry, without making sure of the built-ins. Add and AddTransform must use this one:
// RegisterBuiltIns runs inside the initialisation of Ready()'s static, and calling Ready() from
// there would enter that initialisation again.
Registry& Instance() {
    static Registry registry;
    return registry;
}

// The engine's own components are known without registration.
bool RegisterBuiltIns() {
    ComponentRegistry::Register<Camera>("Camera", &ReadCamera);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &ReadSpriteRenderer);
    ComponentRegistry::Register<InputEventSystem>(InputEventSystem::TypeName);
    ComponentRegistry::Register<StandardInputModule>(StandardInputModule::TypeName);
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<Physics2DRaycaster>("Physics2DRaycaster");
    ComponentRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Animator>("Animator");
    return true;
}

Registry& Ready() {
    // The static's initialiser runs once, so later calls cost only a check.
    static const bool builtIns = RegisterBuiltIns();
    (void)builtIns;
    return Instance();
}
}  // namespace

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) {
    auto& map = Ready().byName;
    auto it = map.find(typeName);
    return it == map.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(const std::type_info& type) {
    for (auto& [name, entry] : Ready().byName) {
        // Compares the type_info objects, not their addresses, since one type may have several.
        // The match is exact: a class derived from a registered one is not found through its base.
        if (*entry.type == type)
            return &entry;
    }
    return nullptr;
}

// The result points into a vector, so a later AddTransform of a new member can invalidate it. Look
// it up again instead of keeping it.
const ComponentRegistry::TransformEntry* ComponentRegistry::FindTransform(const std::string& member) {
    for (const TransformEntry& entry : Ready().transforms) {
        if (entry.member == member)
            return &entry;
    }
    return nullptr;
}

const ComponentRegistry::TransformEntry* ComponentRegistry::FindTransformByType(const std::type_info& type) {
    for (const TransformEntry& entry : Ready().transforms) {
        if (*entry.type == type)
            return &entry;
    }
    return nullptr;
}

const std::vector<ComponentRegistry::TransformEntry>& ComponentRegistry::Transforms() {
    return Ready().transforms;
}

void ComponentRegistry::AddTransform(TransformEntry entry) {
    auto& list = Instance().transforms;
    for (TransformEntry& existing : list) {
        if (existing.member == entry.member) {
            // Replacing in place keeps the kind's position in the list.
            existing = std::move(entry);
            return;
        }
    }
    list.push_back(std::move(entry));
}

void ComponentRegistry::Add(Entry entry) {
    std::string name = entry.typeName;
    // Map entries stay where they are when others are added, so a pointer from Find stays valid
    // and shows the new entry after a replacement.
    Instance().byName[name] = std::move(entry);
}

}  // namespace engine
