/*
 * Hands a named message to the main thread, where the target is looked up and the message
 * delivered.
 */
#include "platform/native/SendMessage.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/engine/SendMessage.h"

namespace native {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& value) {
    engine::Engine* current = engine::Engine::Current();
    if (!current) {
        engine::Debug::LogError("SendMessage: no engine runs, " + method + " to " + objectName + " is dropped");
        return;
    }
    // The texts are captured by copy because the caller's references may be gone when the task
    // runs. The lookup waits too, so an object created in between is still found.
    current->GetMainThreadExecutor().Post([objectName, method, value] {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        if (!target) {
            engine::Debug::LogError("SendMessage: object " + objectName + " not found!");
            return;
        }
        engine::SendMessage(target, method, value);
    });
}

}  // namespace native
