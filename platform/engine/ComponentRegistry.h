#pragma once
// Component types by name, for template objects ("components": [{"type": "Camera", ...}]) and for copying
// live objects. Register each type once at start-up:
//
//   engine::ComponentRegistry::Register<Spinner>("Spinner", [](Spinner& s, const nlohmann::json& fields) {
//       s.speed = fields.value("speed", 1.0f);
//   });
//
// The reader fills the component's fields before its wake step, as the engine's own deserialisation does; it
// sees only the JSON and runs before the object's children exist. A binder (the third argument) fills the
// reference fields once the whole copy is built, before its first wake step (TemplateBinding.h).
// A copy-constructible type can also be copied by Instantiate(original game object).
//
// Transforms of a derived kind are registered by the member that asks for them in a template node
// (RegisterTransform<RectTransform>("rect", reader)): the node's object takes one in place of its plain transform.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class TemplateBinding;

class ComponentRegistry {
public:
    struct Entry {
        std::string typeName;
        const std::type_info* type = nullptr;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, const nlohmann::json&)> read;        // may be empty
        std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty when not copyable
        std::function<void(Component&, const TemplateBinding&)> bind;       // may be empty
    };
    struct TransformEntry {
        std::string member;
        const std::type_info* type = nullptr;
        // A transform of the kind filled from the member's value; throws on a malformed value.
        std::function<std::unique_ptr<Transform>(const nlohmann::json&)> read;
        std::function<std::unique_ptr<Transform>(const Transform&)> clone;
    };

    template <typename T>
    static void Register(const std::string& typeName, std::function<void(T&, const nlohmann::json&)> read = {},
                         std::function<void(T&, const TemplateBinding&)> bind = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Entry e;
        e.typeName = typeName;
        e.type = &typeid(T);
        e.create = [] { return std::unique_ptr<Component>(new T()); };
        if (read) {
            e.read = [read = std::move(read)](Component& c, const nlohmann::json& fields) {
                read(static_cast<T&>(c), fields);
            };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            e.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        }
        if (bind) {
            e.bind = [bind = std::move(bind)](Component& c, const TemplateBinding& binding) {
                bind(static_cast<T&>(c), binding);
            };
        }
        Add(std::move(e));
    }

    template <typename T>
    static void RegisterTransform(const std::string& member, std::function<void(T&, const nlohmann::json&)> read) {
        static_assert(std::is_base_of_v<Transform, T> && std::is_copy_constructible_v<T>,
                      "only copyable transforms can be registered");
        TransformEntry e;
        e.member = member;
        e.type = &typeid(T);
        e.read = [read = std::move(read)](const nlohmann::json& value) {
            auto t = std::make_unique<T>();
            if (read)
                read(*t, value);
            return std::unique_ptr<Transform>(std::move(t));
        };
        e.clone = [](const Transform& t) { return std::unique_ptr<Transform>(new T(static_cast<const T&>(t))); };
        AddTransform(std::move(e));
    }
    // The transform kinds by member name and by type; null when none.
    static const TransformEntry* FindTransform(const std::string& member);
    static const TransformEntry* FindTransformByType(const std::type_info& type);
    static const std::vector<TransformEntry>& Transforms();

    // Null when no type has that name.
    static const Entry* Find(const std::string& typeName);
    static const Entry* FindByType(const std::type_info& type);
    static bool IsRegistered(const std::string& typeName) { return Find(typeName) != nullptr; }

private:
    // A second registration of a name replaces the first.
    static void Add(Entry entry);
    static void AddTransform(TransformEntry entry);
};

}  // namespace engine
