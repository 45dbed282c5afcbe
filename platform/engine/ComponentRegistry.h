#pragma once
// Component types by name, for template objects ("components": [{"type": "Camera", ...}]) and for copying
// live objects. Register each type once at start-up:
//
//   engine::ComponentRegistry::Register<Spinner>("Spinner", [](Spinner& s, const nlohmann::json& fields) {
//       s.speed = fields.value("speed", 1.0f);
//   });
//
// The reader fills the component's fields before its wake step, as the engine's own deserialisation does.
// A copy-constructible type can also be copied by Instantiate(original game object).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string typeName;
        const std::type_info* type = nullptr;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, const nlohmann::json&)> read;        // may be empty
        std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty when not copyable
    };

    template <typename T>
    static void Register(const std::string& typeName, std::function<void(T&, const nlohmann::json&)> read = {}) {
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
        Add(std::move(e));
    }

    // Null when no type has that name.
    static const Entry* Find(const std::string& typeName);
    static const Entry* FindByType(const std::type_info& type);
    static bool IsRegistered(const std::string& typeName) { return Find(typeName) != nullptr; }

private:
    // A second registration of a name replaces the first.
    static void Add(Entry entry);
};

}  // namespace engine
