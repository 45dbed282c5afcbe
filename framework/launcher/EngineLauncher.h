#pragma once
// The component on "[Launcher]". Its wake step runs the framework half of the start-up chain at once: logging
// and the log-viewer overlay, the input event system, the application facts, and then the main entry it was
// given, which it knows only as an action.
#include <any>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/native/LogsViewerReporter.h"

class EngineLauncher : public engine::Behaviour {
public:
    // Set when it wakes, cleared when the engine destroys it.
    static inline EngineLauncher* Instance = nullptr;
    // The main entry; set before the launcher object exists.
    static inline std::function<void()> EnterAppMainFunc;
    // The log-viewer overlay, or empty while the overlay is switched off.
    static inline engine::Ref<native::LogsViewerReporter> Reporter;

    // The template of the log-viewer overlay among the packaged resources, and its component's type name.
    static constexpr const char* ReporterTemplatePath = "Preset/LogsViewerReporter/LogsViewerReporter";
    static constexpr const char* ReporterTypeName = "LogsViewerReporter";

    static void SetEnterAppMainFunc(std::function<void()> action);

    // The launcher's object serializer for log lines: JSON text of texts, numbers, bools and JSON documents;
    // "{}" for anything else.
    static std::string SerializeObject(const std::any& obj);

    void Awake() override;
    void OnDestroy() override;

    // The event system, then ParseAppInfo, then EnterAppMain.
    void Init();
    // ParseAppInfo, then EnterAppMain, without the event system.
    void StartLauncher();
    void StartLauncherProcess();
    // Reads the application facts (a missing or malformed resource throws and stops start-up), then logs
    // "[EngineLauncher]ParseAppInfo Time:{0}" with the unscaled time.
    void ParseAppInfo();
    // Calls the main entry; without one, runtime::InvalidOperationException.
    void EnterAppMain();
    // Logging on, and the log-viewer overlay when it is switched on.
    void InitAssistSetting();
};
