#pragma once
// A game object: a named node of the object tree with its components. The engine owns every game object;
// an object owns its components. Create objects with GameObject::Create and remove them with engine::Destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    // A new active object under `parent` (null: a root, placed last among the roots). Needs a running Engine.
    static GameObject* Create(const std::string& name = "New Game Object", GameObject* parent = nullptr);
    // The same with a transform of a derived kind (the canvas layer's rect transform) in place of the plain one;
    // null takes a plain one.
    static GameObject* Create(const std::string& name, GameObject* parent, std::unique_ptr<Transform> transform);
    // The first active object with that name, or, for a path "a/b/c", the object at that path (a leading
    // '/' makes the first name a root's); null when none.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Every object that is active in the hierarchy, in creation order.
    static std::vector<GameObject*> FindActiveObjects();
    // The root objects, in their sibling order.
    static std::vector<GameObject*> RootObjects();

    Transform* transform() const { return transform_; }
    GameObject* parent() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation wakes behaviours that never woke, then enables them; deactivation disables the behaviours
    // below and stops their routines.
    void SetActive(bool value);

    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Adds a component; its wake step (and enable step) runs inside the call when the object is active in the
    // hierarchy, otherwise at the object's first activation. Errors of those steps reach the caller.
    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(), nullptr));
    }
    // Adds a component after `configure` has filled its fields (before its wake step), as a template does.
    Component* AttachComponent(std::unique_ptr<Component> component, const std::function<void(Component&)>& configure);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyed())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>())
            return t;
        return AddComponent<T>();
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(includeInactive, out);
        return out;
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent()) {
            if (T* t = go->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    int32_t componentCount() const { return static_cast<int32_t>(components_.size()); }
    Component* GetComponentAt(int32_t index) const { return components_.at(static_cast<size_t>(index)).get(); }

    ~GameObject() override;

private:
    friend class Engine;
    friend void DontDestroyOnLoad(Object*);
    GameObject(const std::string& name, std::unique_ptr<Transform> transform);

    template <typename T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(includeInactive, out);
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    size_t engineIndex_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

// Every component of type T on objects active in the hierarchy, in the objects' creation order.
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* go : GameObject::FindActiveObjects()) {
        for (T* t : go->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}
template <typename T>
T* FindObjectOfType() {
    for (GameObject* go : GameObject::FindActiveObjects()) {
        if (T* t = go->GetComponent<T>())
            return t;
    }
    return nullptr;
}

}  // namespace engine
