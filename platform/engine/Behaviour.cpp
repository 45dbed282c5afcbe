/*
 * Passes enable changes and routine requests to the current engine; without an engine or a live
 * game object, only the enabled flag changes.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again must not ask the engine for a second enable or disable.
    if (enabled_ == value)
        return;
    enabled_ = value;
    Engine* engine = Engine::Current();
    if (!engine || IsDestroyed() || !gameObject())
        return;
    if (value) {
        engine->EnableBehaviour(this);
    } else {
        engine->DisableBehaviour(this);
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine || IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return engine->Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    Engine* engine = Engine::Current();
    // The handle is tested before its core is dereferenced, and the owner check keeps other
    // behaviours' routines running.
    if (!engine || !handle || handle.Core()->owner != this)
        return;
    engine->Routines().Stop(handle.Core());
}

void Behaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::Current())
        engine->Routines().StopAllOf(this);
}

}  // namespace engine
