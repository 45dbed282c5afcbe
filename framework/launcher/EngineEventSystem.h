#pragma once
// The component on "[EngineEventSystem]": it builds the input event system from its template as a child of its
// own object and keeps its two parts for the window manager.
#include "platform/engine/Behaviour.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"

class EngineEventSystem : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "Preset/EngineEventSystem/EngineEventSystem";

    // Set when it wakes, cleared when the engine destroys it.
    static inline EngineEventSystem* Instance = nullptr;

    engine::Ref<engine::GameObject> eventObj;
    engine::Ref<engine::InputEventSystem> eventSystem;
    engine::Ref<engine::StandardInputModule> inputModule;

    void Awake() override;
    void OnDestroy() override;
    // Instantiates the template under its own object (local placement kept). A missing template throws
    // runtime::NullReferenceException: start-up cannot go on without input.
    void Init();
};
