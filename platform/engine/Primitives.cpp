/*
 * Builds a primitive as an ordinary object with components, using one text from ShapeName both as
 * the object's name and as the mesh name. Changing a text there therefore also changes which mesh
 * is asked for.
 */
#include "platform/engine/Primitives.h"

#include <string>

#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/runtime/Exceptions.h"

namespace engine {

namespace {

std::string ShapeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached by a value cast from a number outside the enum, such as 6.
    throw runtime::ArgumentException("CreatePrimitive: unknown primitive type " +
                                     std::to_string(static_cast<int32_t>(type)));
}

}  // namespace

GameObject* CreatePrimitive(PrimitiveType type) {
    // Resolved before the object is created, so an unknown type throws without leaving a
    // half-built object behind.
    const std::string name = ShapeName(type);
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->meshName = name;
    go->AddComponent<MeshRenderer>();
    if (type == PrimitiveType::Cube)
        go->AddComponent<BoxCollider>();
    return go;
}

}  // namespace engine
