/*
 * Stores only local placement and works out world values on demand by recursing up the parent
 * chain, so moving a parent moves its whole subtree with nothing to update. The world setters go
 * the other way, converting into the parent's space before storing. Parent changes are checked
 * here and then handed to Engine::Reparent, while sibling order is edited in the list that
 * Engine::SiblingsOf returns.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// An axis scaled to 0 cannot be inverted; giving 0 keeps infinity and NaN from a zero divisor out
// of the stored placement.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}
Vector3 Divide(Vector3 a, Vector3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

// Copies the local placement only: the parent stays null and the child list empty, so the copy
// starts outside the tree.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 value) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse must be multiplied on the left.
// Normalizing keeps rounding errors from building up over repeated calls.
void Transform::SetRotation(const Quaternion& value) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value).normalized();
}

// The order does not matter, because SetPosition depends on the parent and not on this object's
// own rotation.
void Transform::SetPositionAndRotation(Vector3 position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates and then offsets, and repeats this in each ancestor. With scale 2, no rotation
// and position (1, 0, 0), the local point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: subtract the position, rotate back,
// divide by the scale. In the example there, (7, 0, 0) gives (3, 0, 0) again.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Leaves out the positions, so it suits offsets rather than points; scale still changes the
// length.
Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again changes nothing, not even the sibling order.
    if (parent == parent_)
        return;
    if (IsDestroyed() || !gameObject() || gameObject()->IsDestroyed())
        return;
    if (parent && (parent->IsDestroyed() || parent->gameObject()->IsDestroyed())) {
        Debug::LogError("Cannot set the parent of '" + name() + "': the new parent has been destroyed.");
        return;
    }
    // IsChildOf also counts the transform itself, so this refuses self-parenting too. A cycle
    // would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot set the parent of '" + name() + "' to one of its own children.");
        return;
    }
    // These are derived through the current parent, so they must be read before Reparent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Engine::Require().Reparent(this, parent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent of scale 4 is stored as 0.5.
        localScale_ = parent ? Divide(worldScale, parent->lossyScale()) : worldScale;
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= childCount()) {
        throw runtime::ArgumentOutOfRangeException("Transform child out of bounds: " + std::to_string(index));
    }
    return children_[static_cast<size_t>(index)];
}

// Matches one name per round against the direct children and follows the first match only. If two
// children are called "a" and just the second has a "b", "a/b" finds nothing.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::string_view rest(path);
    while (current) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string_view::npos)
            return const_cast<Transform*>(next);
        current = next;
        rest.remove_prefix(slash + 1);
    }
    return nullptr;
}

// Also 0 without a current engine, when destroyed, or when missing from the list, so 0 does not
// prove that it is first.
int32_t Transform::GetSiblingIndex() const {
    Engine* engine = Engine::Current();
    if (!engine || IsDestroyed())
        return 0;
    const auto& siblings = engine->SiblingsOf(const_cast<Transform*>(this));
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int32_t>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    Engine* engine = Engine::Current();
    if (!engine || IsDestroyed())
        return;
    auto& siblings = engine->SiblingsOf(this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // The index counts positions after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // Values out of range land at the nearer end, which SetAsLastSibling relies on.
    size_t at = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int32_t>::max());
}

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent)
        return false;
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == parent)
            return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy because detaching a child can change children_ during the loop.
    std::vector<Transform*> list = children_;
    for (Transform* child : list)
        child->SetParent(nullptr, true);
}

}  // namespace engine
