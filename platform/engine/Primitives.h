#pragma once
// The engine's primitive shapes: a new root object named after the shape ("Sphere", "Capsule", "Cylinder",
// "Cube", "Plane", "Quad") with a mesh filter naming the shape's mesh and a mesh renderer; a cube also gets a
// unit box collider. The other shapes get no collider, as only boxes collide here.
#include <cstdint>

namespace engine {

class GameObject;

enum class PrimitiveType : int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine
