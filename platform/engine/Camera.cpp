#include "platform/engine/Camera.h"

namespace engine {

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled())
            out.push_back(c);
    }
    return out;
}

Camera* Camera::main() {
    for (Camera* c : AllCameras()) {
        if (c->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

}  // namespace engine
