/*
 * Turns the JSON reference fields of a component into object, template and sprite references. Each
 * public method fetches its value through Field or List and passes it to a resolver, which checks
 * its shape, looks it up and logs a failure. An absent field leaves the output alone, while a
 * present single reference that fails sets it to null. The binding keeps only references to the
 * object, the type name and the JSON, so all three must outlive it.
 */
#include "platform/engine/TemplateBinding.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// Null when no engine is current; the resolvers then report the asset as missing.
ResourceStore* Store() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetResourceStore() : nullptr;
}

}  // namespace

const nlohmann::json* TemplateBinding::Field(const char* field) const {
    // A component whose fields are not a JSON object is treated as having none.
    if (!fields_.is_object())
        return nullptr;
    const auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : &*it;
}

const nlohmann::json* TemplateBinding::List(const char* field) const {
    const nlohmann::json* value = Field(field);
    // An explicit JSON null counts as present, so it is logged here, unlike an absent field.
    if (value && !value->is_array()) {
        Debug::LogError("[Template]" + typeName_ + " on " + object_.name() + ": " + field + " is not a list");
        return nullptr;
    }
    return value;
}

void TemplateBinding::Missing(const std::string& what, const std::string& path) const {
    Debug::LogError("[Template]" + typeName_ + " on " + object_.name() + ": no " + what + " at " + path);
}

GameObject* TemplateBinding::Target(const nlohmann::json& value, const char* field, std::string& path) const {
    const auto ref = value.is_object() ? value.find("ref") : value.end();
    // The object test comes first so that ref is dereferenced only when it points at a real
    // member.
    if (!value.is_object() || ref == value.end() || !ref->is_string()) {
        Debug::LogError("[Template]" + typeName_ + " on " + object_.name() + ": " + field +
                        " is not a {\"ref\": path} reference");
        return nullptr;
    }
    // Handed back to Resolve, which names this path if the object lacks the wanted component.
    path = ref->get<std::string>();
    if (path.empty())
        return &object_;
    Transform* found = object_.transform()->Find(path);
    if (!found) {
        Missing("object", path);
        return nullptr;
    }
    return found->gameObject();
}

std::shared_ptr<const TemplateAsset> TemplateBinding::ResolveTemplate(const nlohmann::json& value,
                                                                      const char* field) const {
    const auto path = value.is_object() ? value.find("template") : value.end();
    if (!value.is_object() || path == value.end() || !path->is_string()) {
        Debug::LogError("[Template]" + typeName_ + " on " + object_.name() + ": " + field +
                        " is not a {\"template\": path} reference");
        return nullptr;
    }
    ResourceStore* store = Store();
    auto found = store ? store->LoadTemplate(path->get<std::string>()) : nullptr;
    if (!found)
        Missing("template", path->get<std::string>());
    return found;
}

std::shared_ptr<const Sprite> TemplateBinding::ResolveSprite(const nlohmann::json& value, const char* field) const {
    if (!value.is_string()) {
        Debug::LogError("[Template]" + typeName_ + " on " + object_.name() + ": " + field + " is not a sprite path");
        return nullptr;
    }
    ResourceStore* store = Store();
    auto found = store ? store->LoadSprite(value.get<std::string>()) : nullptr;
    if (!found)
        Missing("sprite", value.get<std::string>());
    return found;
}

void TemplateBinding::Template(const char* field, std::shared_ptr<const TemplateAsset>& out) const {
    if (const nlohmann::json* value = Field(field))
        out = ResolveTemplate(*value, field);
}

void TemplateBinding::Templates(const char* field, std::vector<std::shared_ptr<const TemplateAsset>>& out) const {
    const nlohmann::json* value = List(field);
    if (!value)
        return;
    // Cleared only once the value is known to be a list: a malformed field keeps the old entries,
    // an empty list removes them.
    out.clear();
    // A failed entry is kept as null so positions still match the JSON: three entries with a bad
    // second one give three elements, the middle one null.
    for (const nlohmann::json& entry : *value)
        out.push_back(ResolveTemplate(entry, field));
}

void TemplateBinding::Sprite(const char* field, std::shared_ptr<const engine::Sprite>& out) const {
    // JSON null clears a single sprite without logging; as a list entry, or for a template, it is
    // logged as malformed.
    if (const nlohmann::json* value = Field(field))
        out = value->is_null() ? nullptr : ResolveSprite(*value, field);
}

void TemplateBinding::Sprites(const char* field, std::vector<std::shared_ptr<const engine::Sprite>>& out) const {
    const nlohmann::json* value = List(field);
    if (!value)
        return;
    out.clear();
    for (const nlohmann::json& entry : *value)
        out.push_back(ResolveSprite(entry, field));
}

}  // namespace engine
