/*
 * Publishes itself as Instance, makes its object persistent, then builds the input event system
 * from a template beneath it.
 */
#include "framework/launcher/EngineEventSystem.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "services/engine/PersistentObjectUtil.h"

void EngineEventSystem::Awake() {
    Instance = this;
    PersistentObjectUtil::SetDontDestroyOnLoad(gameObject());
    Init();
}

void EngineEventSystem::OnDestroy() {
    // Clears the pointer only if it is still this one, so a newer instance stays published.
    if (Instance == this)
        Instance = nullptr;
}

void EngineEventSystem::Init() {
    const auto original = engine::Resources::LoadTemplate(TemplatePath);
    // Thrown before the three references are assigned, so they stay empty when the template is
    // missing.
    if (!original)
        throw runtime::NullReferenceException(std::string("[EngineEventSystem]Load Asset Is Null:") + TemplatePath);
    engine::GameObject* copy = engine::Instantiate(*original, transform(), false);
    eventObj = copy;
    eventSystem = copy->GetComponent<engine::InputEventSystem>();
    inputModule = copy->GetComponent<engine::StandardInputModule>();
    LogUtil::Log("[EngineEventSystem]Init");
}
