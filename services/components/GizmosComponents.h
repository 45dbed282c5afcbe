#pragma once
// Editor aids that would draw collider shapes, cubes, lines and spheres in the scene view. They have no fields
// and, as nothing is drawn here, no behaviour.
#include "platform/engine/Behaviour.h"

class BoxColliderGizmos : public engine::Behaviour {};
class CapsuleColliderGizmos : public engine::Behaviour {};
class CubeGizmos : public engine::Behaviour {};
class DrawGizmosLine : public engine::Behaviour {};
class DrawGizmosSphere : public engine::Behaviour {};
class GizmosHelper : public engine::Behaviour {};
class SphereColliderGizmos : public engine::Behaviour {};
