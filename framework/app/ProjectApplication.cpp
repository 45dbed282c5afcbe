/*
 * Runs the product's start-up sequence and holds the display preferences. Instance creates the
 * application object on demand; Enable takes the program from environment and settings through
 * registration and manager start-up into the main scene, and the restart routine of FApplication
 * runs it again. The high-definition and high-frame-rate switches are read from preferences during
 * start-up and written back by their setters, and both paths end in the same apply methods.
 * Resolution changes finish later, in a coroutine.
 */
#include "framework/app/ProjectApplication.h"

#include <memory>
#include <vector>

#include "channel/Channel.h"
#include "channel/DraventChannel.h"
#include "framework/app/AppBaseRegister.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/app/AppRegister.h"
#include "framework/app/GameMgr.h"
#include "framework/log/LogUtil.h"
#include "framework/mgr/GlobalMgr.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/tween/Tweens.h"
#include "server/NetConst.h"
#include "services/bundle/ABPakConst.h"
#include "services/camera/ScreenConst.h"
#include "services/prefs/PrefsUtil.h"
#include "ui/extensions/ColorConst.h"

namespace {
// Screens beyond this size render at HDViewScale even in the high-definition mode.
constexpr float kHDMaxWidth = 1080;
constexpr float kHDMaxHeight = 1920;
}  // namespace

ProjectApplication* ProjectApplication::Instance() {
    // Once IsAppQuit is set no new object is created, so the result can be null and callers must
    // check it.
    if (!m_instance && !IsAppQuit) {
        engine::GameObject* go = engine::GameObject::Create(AppObjConst::ApplicationGoName);
        AppObjConst::ApplicationGo = go;
        m_instance = go->AddComponent<ProjectApplication>();
    }
    return m_instance;
}

void ProjectApplication::OnDestroy() {
    // The destruction of another instance must not clear the registered one.
    if (m_instance == this)
        m_instance = nullptr;
}

void ProjectApplication::Init() {
    FApplication::Init();
    // A missing key means the first run. The key is written at once for the next launch to find,
    // while isNewInstall stays true for this run, restarts included, since they do not call Init.
    if (!PrefsUtil::HasKey(IsNewInstallKey)) {
        isNewInstall = true;
        PrefsUtil::WriteInt(IsNewInstallKey, 1);
    } else {
        isNewInstall = false;
    }
}

// The order matters: registration fills GlobalMgr before StartUpMgr starts it, AfterInitDefine
// reads VersionMgr after that start, and the main scene comes last.
void ProjectApplication::Enable() {
    FApplication::Enable();
    Channel::Init(std::make_shared<DraventChannel>());
    InitDefine();
    InitAppSetting();
    InitSettingMode();
    InitPlugin();
    AppBaseRegister::Register();
    AppRegister::Register();
    StartUpMgr();
    AfterInitDefine();
    StartUpGameMain();
}

void ProjectApplication::InitDefine() {
    AppConst::Init();
    ColorConst::Init();
    ABPakConst::Init();
}

void ProjectApplication::InitAppSetting() {
    engine::Debug::SetLogEnabled(AppConst::IsEnabledEngineDebugLog);
    engine::Debug::SetFilterLogType(static_cast<int32_t>(AppConst::EnabledFilterLogType));
    engine::Application::SetRunInBackground(AppConst::IsRunInBG);
    engine::Screen::SetSleepTimeout(AppConst::SleepTimeoutMode);
    engine::QualitySettings::SetVSyncCount(0);
    engine::QualitySettings::SetLodBias(1.0f);
    engine::QualitySettings::SetAntiAliasing(AppConst::AntiAliasing);
    // A starting value: InitHFRMode, called from InitSettingMode right after this method, replaces
    // it with the stored choice, 60 or 30. Swapping the two calls in Enable would put 30 back over
    // the preference.
    engine::Application::SetTargetFrameRate(AppConst::FrameRate);
    AppConst::UpdateFrameRate();
}

void ProjectApplication::InitSettingMode() {
    InitHDMode();
    InitHFRMode();
}

void ProjectApplication::InitPreSetting() {}

void ProjectApplication::InitProfilerSetting() {}

void ProjectApplication::InitHDMode() {
    isHDMode = PrefsUtil::ReadBool(HDModeKey, true);
    SetHighDefinitionMode(isHDMode);
}

void ProjectApplication::InitHFRMode() {
    isHFRMode = PrefsUtil::ReadBool(HFRModeKey, true);
    SetHighFrameRateMode(isHFRMode);
}

void ProjectApplication::InitPlugin() {
    // One runner serves the tweens and the delayed calls; its root survives scene loads and restarts.
    tween::Tweens::Init(AppObjConst::TweenGoName);
}

void ProjectApplication::StartUpMgr() {
    GlobalMgr::Instance().StartUp();
}

void ProjectApplication::AfterInitDefine() {
    AppConst::AfterInit();
    NetConst::AfterInit();
}

void ProjectApplication::StartUpGameMain() {
    LogUtil::Log("[Application]StartUpGameMain");
    if (IsRestart())
        GameMgr::Instance().EnterMain();
    else
        GameMgr::Instance().InitialMain();
}

void ProjectApplication::SetIsHDMode(bool value) {
    isHDMode = value;
    PrefsUtil::WriteBool(HDModeKey, value);
    SetHighDefinitionMode(value);
}

void ProjectApplication::SetIsHFRMode(bool value) {
    isHFRMode = value;
    PrefsUtil::WriteBool(HFRModeKey, value);
    SetHighFrameRateMode(value);
}

void ProjectApplication::SetHighDefinitionMode(bool isHDMode) {
    const engine::Vector2 raw = ScreenConst::RawResolution();
    if (isHDMode) {
        // Both sides must exceed the limits: 1440 x 2960 becomes about 1224 x 2516.
        if (raw.x > kHDMaxWidth && raw.y > kHDMaxHeight)
            ScreenConst::SetCurrResolution({raw.x * AppConst::HDViewScale, raw.y * AppConst::HDViewScale});
    } else {
        ScreenConst::SetCurrResolution({raw.x * AppConst::HDViewScale, raw.y * AppConst::HDViewScale});
    }
    const engine::Vector2 curr = ScreenConst::CurrResolution();
    SetScreenResolution(curr.x, curr.y, true);
}

void ProjectApplication::SetHighFrameRateMode(bool isHFRMode) {
    engine::Application::SetTargetFrameRate(isHFRMode ? AppConst::HighFrameRate : AppConst::LowFrameRate);
    // Must follow the rate change, as it reads the target back from the engine.
    AppConst::UpdateFrameRate();
}

void ProjectApplication::SetScreenResolution(float width, float height, bool isFullScreen) {
    StartCoroutine(ScreenResolutionRoutine(width, height, isFullScreen));
}

// The first wait lets the current frame finish with its cameras on; they then stay off across the
// resolution change until the end of another frame.
engine::Routine ProjectApplication::ScreenResolutionRoutine(float width, float height, bool isFullScreen) {
    co_await engine::WaitForEndOfFrame();
    std::vector<engine::Ref<engine::Camera>> cameras;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        camera->SetEnabled(false);
        cameras.emplace_back(camera);
    }
    // The casts drop fractions: a width of 1170 scaled by 0.85 is 994.5 and becomes 994.
    engine::Screen::SetResolution(static_cast<int32_t>(width), static_cast<int32_t>(height), isFullScreen);
    co_await engine::WaitForEndOfFrame();
    for (const engine::Ref<engine::Camera>& camera : cameras) {
        // A camera destroyed during the wait yields null from its handle and is skipped.
        if (engine::Camera* alive = camera.Get())
            alive->SetEnabled(true);
    }
}
