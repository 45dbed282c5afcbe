/*
 * Runs the start-up chain synchronously from Awake: logging and overlay, event system, application
 * facts, then the stored main entry. An exception in one step keeps the later ones from running.
 * The main entry is held as a static action, so it has to be set before this component wakes.
 */
#include "framework/launcher/EngineLauncher.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/launcher/LauncherConst.h"
#include "framework/launcher/PreApp.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "services/engine/PersistentObjectUtil.h"
#include "services/version/AppInfoParser.h"

void EngineLauncher::SetEnterAppMainFunc(std::function<void()> action) {
    EnterAppMainFunc = std::move(action);
}

// std::any_cast matches the exact stored type without conversions, so each supported type needs
// its own branch. An int16_t, for example, matches none and falls through to "{}".
std::string EngineLauncher::SerializeObject(const std::any& obj) {
    if (const auto* json = std::any_cast<nlohmann::json>(&obj))
        return json->dump();
    // Going through a JSON value adds the quotes and escapes, so the text ab is logged as "ab" in
    // quotes. The dump throws on text that is not valid UTF-8.
    if (const auto* text = std::any_cast<std::string>(&obj))
        return nlohmann::json(*text).dump();
    // A null pointer is written as an empty JSON string, because building a string from null is
    // undefined.
    if (const auto* text = std::any_cast<const char*>(&obj))
        return nlohmann::json(*text ? *text : "").dump();
    if (const auto* value = std::any_cast<bool>(&obj))
        return nlohmann::json(*value).dump();
    if (const auto* value = std::any_cast<int32_t>(&obj))
        return nlohmann::json(*value).dump();
    if (const auto* value = std::any_cast<int64_t>(&obj))
        return nlohmann::json(*value).dump();
    if (const auto* value = std::any_cast<uint32_t>(&obj))
        return nlohmann::json(*value).dump();
    if (const auto* value = std::any_cast<float>(&obj))
        return nlohmann::json(*value).dump();
    if (const auto* value = std::any_cast<double>(&obj))
        return nlohmann::json(*value).dump();
    // An empty std::any becomes "null", which keeps it distinct from the "{}" of an unsupported
    // type.
    if (!obj.has_value())
        return "null";
    return "{}";
}

void EngineLauncher::Awake() {
    // Comes first so that logging is enabled, with the serializer in place, before the Awake line
    // is written.
    InitAssistSetting();
    LogUtil::LogFormat("[EngineLauncher]Awake Time:{0}", engine::Time::UnscaledTime());
    Instance = this;
    PersistentObjectUtil::SetDontDestroyOnLoad(gameObject());
    Init();
}

void EngineLauncher::OnDestroy() {
    // Leaves the pointer alone when another launcher has since replaced it.
    if (Instance == this)
        Instance = nullptr;
}

void EngineLauncher::InitAssistSetting() {
    LogUtil::EnableLog(LauncherConst::IsEnabledDebugLog, &EngineLauncher::SerializeObject);
    // Logging is already on at this point; only the overlay is skipped, and Reporter stays as it
    // was.
    if (!LauncherConst::IsShowLogsViewerReporter)
        return;
    // The type is registered under its name before the template that carries it is loaded and
    // copied.
    engine::ComponentRegistry::Register<native::LogsViewerReporter>(ReporterTypeName);
    const auto original = engine::Resources::LoadTemplate(ReporterTemplatePath);
    if (!original)
        throw runtime::NullReferenceException(std::string("[EngineLauncher]Load Asset Is Null:") +
                                              ReporterTemplatePath);
    engine::GameObject* overlay = engine::Instantiate(*original, transform(), false);
    // The overlay object is created either way; the debug-log switch only decides whether it
    // starts active.
    overlay->SetActive(LauncherConst::IsEnabledDebugLog);
    native::LogsViewerReporter* reporter = overlay->GetComponent<native::LogsViewerReporter>();
    if (!reporter)
        throw runtime::NullReferenceException(std::string("[EngineLauncher]No LogsViewerReporter on ") +
                                              ReporterTemplatePath);
    // Published only after both checks have passed, so a failed set-up never leaves a new
    // reference here.
    Reporter = reporter;
    reporter->numOfCircleToShow = LauncherConst::ShowLogsViewerReporterCount;
    LogUtil::LogFormat("[EngineLauncher]InitAssistSetting LogsViewerReporter numOfCircleToShow:{0}",
                       reporter->numOfCircleToShow);
}

void EngineLauncher::Init() {
    // Runs before the main entry so that the application starts with input already requested.
    PreApp::InitEngineEventSystem();
    ParseAppInfo();
    EnterAppMain();
}

void EngineLauncher::StartLauncher() {
    ParseAppInfo();
    EnterAppMain();
}

void EngineLauncher::StartLauncherProcess() {
    ParseAppInfo();
    EnterAppMain();
}

void EngineLauncher::ParseAppInfo() {
    AppInfoParser::InitAppInfoConst();
    LogUtil::LogFormat("[EngineLauncher]ParseAppInfo Time:{0}", engine::Time::UnscaledTime());
}

void EngineLauncher::EnterAppMain() {
    // Checked here because calling an empty std::function would throw std::bad_function_call,
    // which does not say what was missing.
    if (!EnterAppMainFunc)
        throw runtime::InvalidOperationException("[EngineLauncher]EnterAppMainFunc Is Null");
    EnterAppMainFunc();
}
