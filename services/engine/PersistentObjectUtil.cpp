/*
 * Passes an object or a component to the engine's matching overload without any check of its own.
 */
#include "services/engine/PersistentObjectUtil.h"

#include "platform/engine/GameObject.h"

void PersistentObjectUtil::SetDontDestroyOnLoad(engine::GameObject* go) {
    engine::DontDestroyOnLoad(go);
}

void PersistentObjectUtil::SetDontDestroyOnLoad(engine::Component* component) {
    engine::DontDestroyOnLoad(component);
}
