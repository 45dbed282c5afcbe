/*
 * Builds game objects around their transform and finds them by name, path or tag. Creation,
 * attachment of components and activation are passed to the engine, which keeps the lists of
 * objects and roots that the searches here read. Creating and attaching require an engine, while
 * the searches give null or an empty list without one.
 */
#include "platform/engine/GameObject.h"

#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

GameObject::GameObject(const std::string& name, std::unique_ptr<Transform> t) : Object(name) {
    if (!t)
        t = std::make_unique<Transform>();
    // The raw pointer is taken before ownership moves into the list. The transform is the first
    // component, so the destructor, which works from the back, removes it last.
    transform_ = t.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, last added first, while the object they belong to is still whole.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return Engine::Require().CreateGameObject(name, parent, nullptr);
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, std::unique_ptr<Transform> transform) {
    return Engine::Require().CreateGameObject(name, parent, std::move(transform));
}

GameObject* GameObject::parent() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value)
        return;
    // The flag is set before the engine refreshes the active state. Without an engine, or on a
    // destroyed object, only the flag changes.
    activeSelf_ = value;
    Engine* engine = Engine::Current();
    if (engine && !IsDestroyed())
        engine->RefreshActive(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       const std::function<void(Component&)>& configure) {
    return Engine::Require().Attach(this, std::move(component), configure);
}

// Finds active objects only. For "/A/B/C" the slash limits A to objects without a parent, and
// "B/C" is then looked up below A's transform.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine* engine = Engine::Current();
    if (!engine || nameOrPath.empty())
        return nullptr;
    std::string_view path(nameOrPath);
    bool fromRoot = false;
    if (path.front() == '/') {
        fromRoot = true;
        path.remove_prefix(1);
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : FindActiveObjects()) {
        if (go->name() != first)
            continue;
        if (fromRoot && go->parent())
            continue;
        if (slash == std::string_view::npos)
            return go;
        Transform* t = go->transform()->Find(std::string(path.substr(slash + 1)));
        // If the rest of the path is missing or inactive under this object, the search goes on
        // with the next object of the same first name.
        if (t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : FindActiveObjects()) {
        if (go->tag_ == tag)
            return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : FindActiveObjects()) {
        if (go->tag_ == tag)
            out.push_back(go);
    }
    return out;
}

std::vector<GameObject*> GameObject::FindActiveObjects() {
    std::vector<GameObject*> out;
    Engine* engine = Engine::Current();
    if (!engine)
        return out;
    for (GameObject* go : engine->objects_) {
        // The engine's list can hold empty entries and destroyed objects, so both are skipped.
        if (go && !go->IsDestroyed() && go->activeInHierarchy_)
            out.push_back(go);
    }
    return out;
}

// Unlike the searches above, this includes inactive objects.
std::vector<GameObject*> GameObject::RootObjects() {
    std::vector<GameObject*> out;
    Engine* engine = Engine::Current();
    if (!engine)
        return out;
    out.reserve(engine->roots_.size());
    for (Transform* t : engine->roots_)
        out.push_back(t->gameObject());
    return out;
}

}  // namespace engine
