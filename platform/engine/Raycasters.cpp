#include "platform/engine/Raycasters.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace engine {

Camera* BaseRaycaster::eventCamera() const {
    return gameObject()->GetComponent<Camera>();
}

}  // namespace engine
