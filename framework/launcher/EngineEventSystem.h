#pragma once
// The component on "[EngineEventSystem]": it builds the input event system from its template as a child of its
// own object and keeps its two parts for the window manager.
#include "framework/launcher/InputEventSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class EngineEventSystem : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "Preset/EngineEventSystem/EngineEventSystem";

    // Set when it wakes, cleared when the engine destroys it.
    static inline EngineEventSystem* Instance = nullptr;

    // Names the template's component types.
    static void RegisterComponents();

    engine::Ref<engine::GameObject> eventObj;
    engine::Ref<InputEventSystem> eventSystem;
    engine::Ref<StandardInputModule> inputModule;

    void Awake() override;
    void OnDestroy() override;
    // Instantiates the template under its own object (local placement kept). A missing template throws
    // runtime::NullReferenceException: start-up cannot go on without input.
    void Init();
};
