/*
 * Wraps common engine calls and walks object trees. The destroy, copy and audio helpers check
 * their argument, while the tree walks and CompareTag dereference theirs at once and need a live
 * object. The name searches visit inactive objects too, but the renderer walk leaves them out, and
 * SetSortingOrder builds on that walk. Found transforms and renderers are returned as plain
 * pointers that give the caller no ownership.
 */
#include "services/engine/EngineUtil.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Diagnostics.h"

namespace {

// The start object is taken whether active or not. An inactive child is skipped with its whole
// subtree, so an object below it is missed even when its own active flag is set.
void CollectRenderers(engine::GameObject* go, std::vector<engine::Renderer*>& renderers) {
    for (engine::Renderer* renderer : go->GetComponents<engine::Renderer>())
        renderers.push_back(renderer);
    for (engine::Transform* child : go->transform()->children()) {
        if (child->gameObject()->activeSelf())
            CollectRenderers(child->gameObject(), renderers);
    }
}

}  // namespace

void EngineUtil::Destroy(engine::Object* obj) {
    // The engine:: qualifier on the call below is needed: a bare Destroy would find this class's
    // own method and recurse without end.
    if (engine::IsAlive(obj))
        engine::Destroy(obj);
}

void EngineUtil::Destroy(engine::Object* obj, float time) {
    if (engine::IsAlive(obj))
        engine::Destroy(obj, time);
}

engine::GameObject* EngineUtil::Instantiate(const engine::GameObject* source) {
    if (!engine::IsAlive(source))
        throw runtime::ArgumentException("The Object you want to instantiate is null.");
    return engine::Instantiate(source);
}

engine::GameObject* EngineUtil::Instantiate(const engine::ObjectTemplate& source) {
    return engine::Instantiate(source);
}

bool EngineUtil::CompareTag(const engine::GameObject* go, const std::string& tag) {
    return go->CompareTag(tag);
}

// Runs the transform search and maps its result back to an object, with null staying null.
engine::GameObject* EngineUtil::RecursionFind(engine::GameObject* go, const std::string& name) {
    engine::Transform* found = RecursionFind(go->transform(), name);
    return found ? found->gameObject() : nullptr;
}

engine::Transform* EngineUtil::RecursionFind(engine::Transform* tran, const std::string& name) {
    if (tran->name() == name)
        return tran;
    for (engine::Transform* child : tran->children()) {
        if (engine::Transform* found = RecursionFind(child, name))
            return found;
    }
    return nullptr;
}

// Appends to the list without clearing it, so entries the caller left in it count towards the size
// that ends the descent.
void EngineUtil::RecursionFindTransforms(const std::vector<std::string>& names, engine::Transform* tran,
                                         std::vector<engine::Transform*>& list) {
    if (std::find(names.begin(), names.end(), tran->name()) != names.end())
        list.push_back(tran);
    // Tested after the push, so a match on this very node can already end the descent.
    if (list.size() == names.size())
        return;
    for (engine::Transform* child : tran->children())
        RecursionFindTransforms(names, child, list);
}

std::vector<engine::Renderer*> EngineUtil::GetRenderers(engine::GameObject* go) {
    std::vector<engine::Renderer*> renderers;
    CollectRenderers(go, renderers);
    return renderers;
}

// Inactive objects below `go` keep their old order, because GetRenderers does not reach them; one
// that is shown later needs another call.
void EngineUtil::SetSortingOrder(engine::GameObject* go, int32_t order) {
    for (engine::Renderer* renderer : GetRenderers(go))
        renderer->sortingOrder = order;
}

engine::SpriteRenderer* EngineUtil::CreateSpriteGameObject(const std::shared_ptr<const engine::Sprite>& sprite,
                                                           int32_t sortOrder) {
    // Checked before anything is created, so a failed call leaves no empty object behind in the
    // scene.
    if (!sprite)
        throw runtime::NullReferenceException("CreateSpriteGameObject: the sprite is missing");
    engine::GameObject* go = engine::GameObject::Create(sprite->name());
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = sortOrder;
    return renderer;
}

engine::GameObject* EngineUtil::CreatePrimitiveObject(engine::PrimitiveType type) {
    return engine::CreatePrimitive(type);
}

float EngineUtil::GetAduioTrackTime(const engine::AudioSource* audioSource) {
    // The rate test also keeps the division below from dividing by zero.
    if (!engine::IsAlive(audioSource) || !audioSource->clip || audioSource->clip->frequency() <= 0)
        return 0;
    // Both sides become float before the division so the fraction survives: sample 66150 at 44100
    // Hz gives 1.5, where integers would give 1.
    return static_cast<float>(audioSource->timeSamples()) / static_cast<float>(audioSource->clip->frequency());
}

void EngineUtil::ForceCrash() {
    engine::Utils::ForceCrash(engine::ForcedCrashCategory::Abort);
}
