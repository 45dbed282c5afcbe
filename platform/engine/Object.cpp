/*
 * Gives each object, copies included, a rising id and its own control block, which the destructor
 * marks destroyed so that remaining handles read null.
 */
#include "platform/engine/Object.h"

namespace engine {

namespace {
int32_t NextInstanceId() {
    static int32_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    control_->destroyed = true;
    control_->object = nullptr;
}

}  // namespace engine
