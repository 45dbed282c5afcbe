#pragma once
// Placement in the object tree: local position, rotation and scale relative to the parent, the world
// values derived from them, and the ordered list of children. Every game object has exactly one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) { localPosition_ = value; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value) { localRotation_ = value.normalized(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, const Quaternion& rotation);
    // The world scale, exact for unrotated or uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Transform* parent() const { return parent_; }
    // Moves under `parent` (null: a root) as its last child. With worldPositionStays the world placement is
    // kept, otherwise the local values are. A parent inside this object's own subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // Throws runtime::ArgumentOutOfRangeException for an index outside [0, childCount).
    Transform* GetChild(int32_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by a path of names separated by '/'; null when none.
    Transform* Find(const std::string& path) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when this transform is `parent` or below it.
    bool IsChildOf(const Transform* parent) const;
    // Makes every child a root, keeping world placement.
    void DetachChildren();

    Transform() = default;
    Transform(const Transform& other);

private:
    friend class Engine;
    friend class GameObject;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
