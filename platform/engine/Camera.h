#pragma once
// A camera component. The headless engine draws nothing; it keeps the camera's settings for the code that
// places and adapts cameras, and the list of enabled cameras.
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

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
};

}  // namespace engine
