/*
 * Turns JSON descriptions into object templates, and templates or live objects into new game
 * objects. Reading is strict: the first wrong member throws with its path. Building from a
 * template is lenient: a component that is unknown or throws is logged and the rest goes on. Both
 * ways of building make the whole tree under an inactive root, then place the root and set its
 * real active state last. Component and transform types are looked up in ComponentRegistry, by
 * name for descriptions and by runtime type for live objects.
 */
#include "platform/engine/ObjectTemplate.h"

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateBinding.h"
#include "platform/runtime/Exceptions.h"

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw runtime::FormatException("Template description: " + (where.empty() ? std::string("root") : where) + ": " +
                                   what);
}

// Builds the path shown in errors, such as "children[0].components"; the root's own path is empty,
// so its members get no leading dot.
std::string Join(const std::string& where, const std::string& member) {
    return where.empty() ? member : where + "." + member;
}

float Number(const json& v, const std::string& where) {
    if (!v.is_number())
        Fail(where, "a number is expected");
    return v.get<float>();
}

std::vector<float> Numbers(const json& v, const std::string& where, std::initializer_list<const char*> names) {
    std::vector<float> out;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(Number(v[i], where + "[" + std::to_string(i) + "]"));
    } else if (v.is_object()) {
        for (const char* n : names) {
            // Stops at the first missing name so that values keep their places: {"x": 1, "z": 3}
            // yields only x, which the callers then reject as too short.
            if (!v.contains(n))
                break;
            out.push_back(Number(v[n], where + "." + n));
        }
    } else {
        Fail(where, "an array of numbers or an object of coordinates is expected");
    }
    return out;
}

Vector3 ReadVector(const json& v, const std::string& where, Vector3 fallback) {
    std::vector<float> n = Numbers(v, where, {"x", "y", "z"});
    if (n.size() < 2 || n.size() > 3)
        Fail(where, "two or three coordinates are expected");
    // Only z may be left out. A scale of [2, 3] takes its z from Vector3::one(), so a flat
    // description does not need to name it.
    return {n[0], n[1], n.size() == 3 ? n[2] : fallback.z};
}

Quaternion ReadRotation(const json& v, const std::string& where) {
    // The count picks the meaning: three numbers are Euler angles, four a quaternion. An object
    // with x, y and z but no w is therefore read as angles.
    std::vector<float> n = Numbers(v, where, {"x", "y", "z", "w"});
    if (n.size() == 3)
        return Quaternion::Euler(n[0], n[1], n[2]);
    if (n.size() == 4)
        return Quaternion(n[0], n[1], n[2], n[3]).normalized();
    Fail(where, "three Euler angles or four quaternion components are expected");
}

// Fills one node and, by recursion, its children. An absent member leaves what the template
// already holds, and unknown members are ignored.
void ReadNode(const json& d, const std::string& where, ObjectTemplate& out) {
    if (!d.is_object())
        Fail(where, "an object is expected");
    if (auto it = d.find("name"); it != d.end()) {
        if (!it->is_string())
            Fail(Join(where, "name"), "a text is expected");
        out.name = it->get<std::string>();
    }
    if (auto it = d.find("active"); it != d.end()) {
        if (!it->is_boolean())
            Fail(Join(where, "active"), "true or false is expected");
        out.active = it->get<bool>();
    }
    if (auto it = d.find("layer"); it != d.end()) {
        if (!it->is_number_integer())
            Fail(Join(where, "layer"), "an integer is expected");
        out.layer = it->get<int32_t>();
    }
    if (auto it = d.find("tag"); it != d.end()) {
        if (!it->is_string())
            Fail(Join(where, "tag"), "a text is expected");
        out.tag = it->get<std::string>();
    }
    if (auto it = d.find("position"); it != d.end())
        out.localPosition = ReadVector(*it, Join(where, "position"), {});
    if (auto it = d.find("rotation"); it != d.end())
        out.localRotation = ReadRotation(*it, Join(where, "rotation"));
    if (auto it = d.find("scale"); it != d.end()) {
        out.localScale = ReadVector(*it, Join(where, "scale"), Vector3::one());
    }
    for (const ComponentRegistry::TransformEntry& kind : ComponentRegistry::Transforms()) {
        // The first registered kind whose member is present wins; members of later kinds are not
        // read.
        const auto it = d.find(kind.member);
        if (it == d.end())
            continue;
        try {
            out.transform = kind.read(*it);
        } catch (const std::exception& e) {
            // Rethrown so that the reader's message carries the path of the node.
            Fail(Join(where, kind.member), e.what());
        }
        break;
    }
    if (auto it = d.find("components"); it != d.end()) {
        std::string at = Join(where, "components");
        if (!it->is_array())
            Fail(at, "an array is expected");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            std::string cat = at + "[" + std::to_string(i) + "]";
            if (!c.is_object())
                Fail(cat, "an object is expected");
            ComponentTemplate ct;
            auto type = c.find("type");
            if (type == c.end() || !type->is_string())
                Fail(cat, "a \"type\" text is expected");
            ct.type = type->get<std::string>();
            if (auto e = c.find("enabled"); e != c.end()) {
                if (!e->is_boolean())
                    Fail(cat + ".enabled", "true or false is expected");
                ct.enabled = e->get<bool>();
            }
            if (auto f = c.find("fields"); f != c.end()) {
                if (!f->is_object())
                    Fail(cat + ".fields", "an object is expected");
                // Kept as raw JSON. Neither the type name nor the fields are checked against the
                // registry until the template is built.
                ct.fields = *f;
            }
            out.components.push_back(std::move(ct));
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        std::string at = Join(where, "children");
        if (!it->is_array())
            Fail(at, "an array is expected");
        for (size_t i = 0; i < it->size(); ++i) {
            ObjectTemplate child;
            ReadNode((*it)[i], at + "[" + std::to_string(i) + "]", child);
            out.children.push_back(std::move(child));
        }
    }
}

void ApplyEnabled(Component& c, bool enabled) {
    // Only a false flag is applied, and only to a Behaviour; for other components it has no
    // effect.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !enabled)
        b->SetEnabled(false);
}

// A component whose reference fields wait for the whole copy.
struct PendingBind {
    // Weak, because a component may be destroyed between its creation and the binding pass.
    Ref<Component> component;
    const ComponentRegistry::Entry* entry;
    // Points into the template, which must stay alive and unchanged until binding is done.
    const ComponentTemplate* description;
};

std::unique_ptr<Transform> CloneTransform(const Transform& original) {
    // typeid on the reference gives the object's real type, not Transform. A type that is not
    // registered gives null.
    const ComponentRegistry::TransformEntry* kind = ComponentRegistry::FindTransformByType(typeid(original));
    return kind ? kind->clone(original) : nullptr;
}

// Name and active state are passed in because the root's differ from the template's: it may be
// renamed and starts inactive. Children use their own.
GameObject* BuildNode(const ObjectTemplate& t, GameObject* parent, const std::string& name, bool active,
                      std::vector<PendingBind>& binds) {
    GameObject* go = GameObject::Create(name, parent, t.transform ? CloneTransform(*t.transform) : nullptr);
    go->SetActive(active);
    go->SetLayer(t.layer);
    go->SetTag(t.tag);
    Transform* tr = go->transform();
    tr->SetLocalPosition(t.localPosition);
    tr->SetLocalRotation(t.localRotation);
    tr->SetLocalScale(t.localScale);
    for (const ComponentTemplate& ct : t.components) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(ct.type);
        if (!entry) {
            Debug::LogError("[Template]Unknown component type \"" + ct.type + "\" on \"" + t.name + "\"");
            continue;
        }
        try {
            // The fields are read before the enabled flag is applied, so a false flag in the
            // description has the last word.
            Component* c = go->AttachComponent(entry->create(), [&](Component& c) {
                if (entry->read)
                    entry->read(c, ct.fields);
                ApplyEnabled(c, ct.enabled);
            });
            if (entry->bind)
                binds.push_back({c, entry, &ct});
        } catch (const std::exception& e) {
            // Reached before the component is queued for binding if create or read throws, so a
            // half-read component is not bound.
            Debug::LogError("[Template]Component \"" + ct.type + "\" on \"" + t.name + "\" not built: " + e.what());
        }
    }
    for (const ObjectTemplate& child : t.children)
        BuildNode(child, go, child.name, child.active, binds);
    return go;
}

// Builds under an inactive root, so no wake step runs before the whole copy exists, then binds the reference
// fields of the copy into the copy itself.
GameObject* BuildFromTemplate(const ObjectTemplate& t, GameObject* parent, const std::string& rootName) {
    std::vector<PendingBind> binds;
    GameObject* root = BuildNode(t, parent, rootName, false, binds);
    for (const PendingBind& pending : binds) {
        Component* c = pending.component.Get();
        if (!c)
            continue;
        try {
            pending.entry->bind(
                *c, TemplateBinding(*c->gameObject(), pending.description->type, pending.description->fields));
        } catch (const std::exception& e) {
            // A failed binding is only logged; the component stays on the object and the other
            // bindings still run.
            Debug::LogError("[Template]Component \"" + pending.description->type + "\" on \"" + c->name() +
                            "\" not bound: " + e.what());
        }
    }
    return root;
}

GameObject* CopyObject(const GameObject& original, GameObject* parent, bool isRoot) {
    const Transform* from = original.transform();
    // A plain Transform needs no clone, since its position, rotation and scale are copied below.
    // Only a derived type is cloned, for the data it adds.
    std::unique_ptr<Transform> transform = typeid(*from) == typeid(Transform) ? nullptr : CloneTransform(*from);
    GameObject* go =
        GameObject::Create(isRoot ? original.name() + "(Clone)" : original.name(), parent, std::move(transform));
    // The root stays inactive until Finish, while descendants get their own flag at once.
    go->SetActive(isRoot ? false : original.activeSelf());
    go->SetLayer(original.layer());
    go->SetTag(original.tag());
    Transform* tr = go->transform();
    tr->SetLocalPosition(from->localPosition());
    tr->SetLocalRotation(from->localRotation());
    tr->SetLocalScale(from->localScale());
    for (int32_t i = 0; i < original.componentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        // The transform is also in the component list but was already made with the object.
        // Destroyed components are not carried over.
        if (c == from || c->IsDestroyed())
            continue;
        const ComponentRegistry::Entry* entry = ComponentRegistry::FindByType(typeid(*c));
        // The rest of the object is still copied when one component cannot be.
        if (!entry || !entry->clone) {
            Debug::LogWarning("[Instantiate]A component of \"" + original.name() +
                              "\" is not a registered copyable type and is left out of the copy");
            continue;
        }
        go->AttachComponent(entry->clone(*c), nullptr);
    }
    for (Transform* child : from->children())
        CopyObject(*child->gameObject(), go, false);
    return go;
}

GameObject* Finish(GameObject* root, bool active, Transform* parent, bool worldSpace, Vector3 position,
                   const Quaternion& rotation, Vector3 scale) {
    // The given pose is applied only for a parent in world space. In the other cases the local
    // values set while building stand.
    if (parent && worldSpace) {
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotation);
        Vector3 ps = parent->lossyScale();
        // Divides out the parent's scale per axis: a wanted 2 under a parent at 4 gives a local
        // 0.5, and 4 * 0.5 is 2 again. An axis where the parent is 0 gets 0 instead of a division
        // by zero.
        root->transform()->SetLocalScale(
            {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0});
    }
    // Comes last, so that the object is already in place when it becomes active.
    root->SetActive(active);
    return root;
}

GameObject* ParentObject(Transform* parent) {
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> BuildTemplate(const json& description) {
    auto t = std::make_shared<ObjectTemplate>();
    ReadNode(description, "", *t);
    return t;
}

GameObject* Instantiate(const ObjectTemplate& original, Transform* parent, bool instantiateInWorldSpace) {
    GameObject* root = BuildFromTemplate(original, ParentObject(parent), original.name + "(Clone)");
    // A template has no world pose, so in world space its local position, rotation and scale are
    // taken as world values.
    return Finish(root, original.active, parent, instantiateInWorldSpace, original.localPosition,
                  original.localRotation, original.localScale);
}

GameObject* Instantiate(const ObjectTemplate& original, Vector3 position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* root = BuildFromTemplate(original, ParentObject(parent), original.name + "(Clone)");
    // Position and rotation are world values here, even under a parent; the scale stays the
    // template's local one.
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    root->SetActive(original.active);
    return root;
}

GameObject* InstantiateNamed(const ObjectTemplate& original) {
    // The only way here that keeps the plain name, without "(Clone)", and it places the object at
    // the top level.
    GameObject* root = BuildFromTemplate(original, nullptr, original.name);
    root->SetActive(original.active);
    return root;
}

GameObject* Instantiate(const TemplateAsset& original, Transform* parent, bool instantiateInWorldSpace) {
    // The temporary template lives until the call returns, which is long enough: pointers into it
    // are used only while building. It is read anew from the description each time.
    if (!original.Template())
        return Instantiate(*BuildTemplate(original.Description()), parent, instantiateInWorldSpace);
    return Instantiate(*original.Template(), parent, instantiateInWorldSpace);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    // Checked before anything is created, so a refused call leaves no partial copy behind.
    if (!IsAlive(original))
        throw runtime::ArgumentException("The object to instantiate is null or destroyed.");
    GameObject* root = CopyObject(*original, ParentObject(parent), true);
    const Transform* from = original->transform();
    // The world pose is read from the original, not the copy, whose local values may already mean
    // another place under the new parent.
    return Finish(root, original->activeSelf(), parent, instantiateInWorldSpace, from->position(), from->rotation(),
                  from->lossyScale());
}

}  // namespace engine
