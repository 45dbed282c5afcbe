#pragma once
// A camera component. The headless engine draws nothing; it keeps the camera's settings for the code that
// places and adapts cameras, and the list of enabled cameras.
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Vector.h"

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class RenderingPath : int32_t { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredShading = 3 };

// A rectangle: x and y of its lower left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Behaviour {
public:
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> AllCameras();
    static int32_t allCamerasCount() { return static_cast<int32_t>(AllCameras().size()); }
    // The first enabled camera whose object is tagged "MainCamera"; null when none.
    static Camera* main();

    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float depth = 0;
    int32_t cullingMask = -1;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0};
    // The viewport: the part of the screen drawn, in fractions of it.
    Rect rect{0, 0, 1, 1};
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    bool useOcclusionCulling = true;
    bool allowHDR = true;
    bool allowMSAA = true;

    // The viewport in pixels, and its width over its height.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // Points through the camera placed by its object. Screen points are pixels from the lower left corner,
    // viewport points fractions of the viewport (0 to 1 across what it shows); z is the distance in front of
    // the camera along its view direction.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The ray through a screen point: orthographic, from the point on the camera's plane along its forward axis;
    // perspective, from the camera through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
