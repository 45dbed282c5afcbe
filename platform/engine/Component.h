#pragma once
// A component: a piece of behaviour or data attached to one game object, which owns it.
// The typed lookups (GetComponent<T>() and the like) are defined in GameObject.h.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    const std::string& name() const override;
    void SetName(const std::string& name) override;
    const std::string& tag() const;
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

protected:
    Component() = default;
    // Copies the component's own data only: the copy belongs to no object until it is attached.
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
