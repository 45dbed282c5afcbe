#pragma once
// Template objects: an authored description of an object tree, and Instantiate, which builds a live copy.
// The resource store's template assets are turned into trees through BuildTemplate.
//
// Description (JSON object; every member optional):
//   "name": text ("GameObject"), "active": bool (true), "layer": int (0), "tag": text ("Untagged"),
//   "position" / "rotation" / "scale": local placement, each [x, y, z] or {"x":.., "y":.., "z":..};
//     a rotation of three numbers is Euler degrees, of four (x, y, z, w) a quaternion,
//   a member naming a registered transform kind ("rect": {...} of the canvas layer): the object takes a transform
//     of that kind, read from the member's value, in place of its plain one; a member of no registered kind is
//     skipped like any unknown member,
//   "components": [{"type": registered type name, "enabled": bool (true), "fields": object ({})}, ...],
//   "children": [description, ...] in sibling order.
// Unknown members are skipped; a member of the wrong kind makes BuildTemplate throw runtime::FormatException
// naming the place ("children[1].position"). A component type that is not registered is logged when the
// template is instantiated and that component is left out. Reference fields (TemplateBinding.h) are bound once the
// whole copy is built, before it is activated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {

class GameObject;
class TemplateAsset;
class Transform;

struct ComponentTemplate {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct ObjectTemplate {
    std::string name = "GameObject";
    bool active = true;
    int32_t layer = 0;
    std::string tag = "Untagged";
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();
    // The transform of a registered kind the object takes, as read; null: a plain transform.
    std::shared_ptr<const Transform> transform;
    std::vector<ComponentTemplate> components;
    std::vector<ObjectTemplate> children;
};

std::shared_ptr<const ObjectTemplate> BuildTemplate(const nlohmann::json& description);

// Builds the whole tree first, then activates it, so that every wake step sees all objects and components of
// the copy. The root is named "<name>(Clone)". Under `parent` the template's placement is local, or world
// placement with instantiateInWorldSpace.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const ObjectTemplate& original, Vector3 position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A root built from the template under its own name, without "(Clone)" (the roots of a loaded scene).
GameObject* InstantiateNamed(const ObjectTemplate& original);
// Copies the template built from the asset (a hand-made asset without one is parsed, throwing
// runtime::FormatException when malformed).
GameObject* Instantiate(const TemplateAsset& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
// A copy of a live object and everything below it. Components are copied through their registered types
// (ComponentRegistry); a component of an unregistered or non-copyable type is logged and left out. Handles
// held in copied fields still refer to the original's objects.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false);

}  // namespace engine
