/*
 * Forwards a component's transform, name and tag to its game object, so renaming or tagging
 * through a component changes the object itself. While unattached, a component uses its own Object
 * name, has a null transform and an empty tag, and ignores SetTag.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Lets tag() return a reference that outlives the call when there is no object.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(const std::string& name) {
    if (gameObject_) {
        gameObject_->SetName(name);
    } else {
        Object::SetName(name);
    }
}

const std::string& Component::tag() const {
    return gameObject_ ? gameObject_->tag() : EmptyText();
}

void Component::SetTag(const std::string& tag) {
    if (gameObject_)
        gameObject_->SetTag(tag);
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace engine
