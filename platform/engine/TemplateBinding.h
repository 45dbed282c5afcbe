#pragma once
// The reference fields of a template component, bound once the whole copy is built and before its first wake
// step, each copy into itself. A component type's binder (ComponentRegistry::Register) reads its reference fields
// through this view of the component's "fields":
//
//   {"ref": "a/b"}           the object at that path under the component's object (as Transform::Find takes it;
//                            "" is the object itself), as the field's kind: the object, its transform or its
//                            component of that type
//   {"template": "Prefab/x"} a template by resource path
//   "Image/help_1"           a sprite by resource path
//   [ ... ]                  a list of any of these
//
// A reference that names nothing logs "[Template]<type> on <object>: no object at <path>" (or names the missing
// component, sprite or template) and leaves the field empty; the copy opens all the same. An absent field keeps
// the component's value.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {

class TemplateBinding {
public:
    TemplateBinding(GameObject& object, const std::string& typeName, const nlohmann::json& fields)
        : object_(object), typeName_(typeName), fields_(fields) {}

    const nlohmann::json& fields() const { return fields_; }
    GameObject& object() const { return object_; }

    template <typename T>
    void Ref(const char* field, engine::Ref<T>& out) const {
        if (const nlohmann::json* value = Field(field))
            out = Resolve<T>(*value, field);
    }
    template <typename T>
    void Refs(const char* field, std::vector<engine::Ref<T>>& out) const {
        const nlohmann::json* value = List(field);
        if (!value)
            return;
        out.clear();
        for (const nlohmann::json& entry : *value)
            out.push_back(Resolve<T>(entry, field));
    }
    void Template(const char* field, std::shared_ptr<const TemplateAsset>& out) const;
    void Templates(const char* field, std::vector<std::shared_ptr<const TemplateAsset>>& out) const;
    void Sprite(const char* field, std::shared_ptr<const engine::Sprite>& out) const;
    void Sprites(const char* field, std::vector<std::shared_ptr<const engine::Sprite>>& out) const;

private:
    // The field's value; null when absent.
    const nlohmann::json* Field(const char* field) const;
    // The field's list; null (logged when present) when it is not one.
    const nlohmann::json* List(const char* field) const;
    // The object a {"ref": path} names; null (logged) when it names nothing.
    GameObject* Target(const nlohmann::json& value, const char* field, std::string& path) const;
    void Missing(const std::string& what, const std::string& path) const;
    std::shared_ptr<const TemplateAsset> ResolveTemplate(const nlohmann::json& value, const char* field) const;
    std::shared_ptr<const engine::Sprite> ResolveSprite(const nlohmann::json& value, const char* field) const;

    template <typename T>
    T* Resolve(const nlohmann::json& value, const char* field) const {
        std::string path;
        GameObject* target = Target(value, field, path);
        if (!target)
            return nullptr;
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            found = target;
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            found = dynamic_cast<T*>(target->transform());
        } else {
            found = target->GetComponent<T>();
        }
        if (!found)
            Missing("component of the field's kind", path);
        return found;
    }

    GameObject& object_;
    const std::string& typeName_;
    const nlohmann::json& fields_;
};

}  // namespace engine
