#pragma once
// The editor's scene-view drawing. Nothing is drawn here: the calls keep only the current colour.
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

class Gizmos {
public:
    static inline Color color = Color::white();

    static void DrawLine(Vector3, Vector3) {}
    static void DrawWireCube(Vector3, Vector3) {}
    static void DrawCube(Vector3, Vector3) {}
    static void DrawWireSphere(Vector3, float) {}
    static void DrawSphere(Vector3, float) {}
};

}  // namespace engine
