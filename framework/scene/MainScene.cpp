/*
 * Runs the start-up as a chain in which a step announces its stage, starts some work and returns,
 * and the message sent on completion starts the next step. The order is version update, assets,
 * permanent assets, login, preferences, configuration, preload, bar completion and, after a delay,
 * the scene itself. OnEnter adds the listeners before OnSwitchSceneComplete sets the chain going.
 * Nothing here polls or retries, so a completion message that does not come leaves the start-up at
 * its stage.
 */
#include "framework/scene/MainScene.h"

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/app/App.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppGlobal.h"
#include "framework/app/ProjectApplication.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/launcher/AppProjectInfo_Frame.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/MainSceneSeams.h"
#include "framework/timer/SimpleTimer.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "rewards/page/RwCanvas.h"
#include "server/config/ConfigMgr.h"
#include "server/info/InfoCtrl.h"
#include "server/login/LoginCtrl.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/audio/AudioMgr.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "services/res/AssetLoader.h"
#include "services/res/LoadPipelineMgr.h"
#include "services/res/ResMgr.h"

namespace {

using AppEvent = AppDispatcher::OnEvent;
using CtrlEvent = CtrlDispatcher::OnEvent;

// With no timer the action is dropped, not run at once. For DelayShowScene that means neither
// showing the scene nor hiding the loading window.
void After(float seconds, const SimpleTimer::Action& action) {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->AddTimer(seconds, action);
    else
        LogUtil::LogError("[MainScene]No global simple timer; a delayed step is lost");
}

}  // namespace

std::string MainScene::ProgressStateName(ProgressState state) {
    switch (state) {
        case ProgressState::VersionUpdate:
            return "VersionUpdate";
        case ProgressState::AssetsInit:
            return "AssetsInit";
        case ProgressState::PermanentAssetsInit:
            return "PermanentAssetsInit";
        case ProgressState::ConnectLogin:
            return "ConnectLogin";
        case ProgressState::PreferencesInit:
            return "PreferencesInit";
        case ProgressState::ConfigInit:
            return "ConfigInit";
        case ProgressState::PreloadStart:
            return "PreloadStart";
        case ProgressState::ShowScene:
            return "ShowScene";
    }
    // Reached only by a value outside the named states, which is shown as its number. With no
    // default case, a compiler can warn when a new state lacks a name.
    return std::to_string(static_cast<int32_t>(state));
}

MainScene::MainScene() : preLoadAssetDict(std::make_shared<AssetTypeDict>()) {}

const std::shared_ptr<AssetLoader>& MainScene::Loader() {
    if (!m_loader)
        m_loader = std::make_shared<AssetLoader>();
    return m_loader;
}

// The state's number is also the progress handed to the loading window, so renumbering a state
// moves the bar.
void MainScene::Announce(ProgressState state, bool isDelay) {
    App::SetLoadingUI(ProgressStateName(state), static_cast<int32_t>(state), isDelay);
}

bool MainScene::IsNewInstall() {
    const ProjectApplication* application = ProjectApplication::Instance();
    // Without an application object the install counts as not new, and the new-user events are
    // left out.
    return application && application->isNewInstall;
}

void MainScene::OnEnter() {
    // The whole set is added at entry because a later step may complete inside the call that
    // starts it, and its listener must be there by then.
    AppDispatcher& app = AppDispatcher::Instance();
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    app.AddListener(AppMsg::System_AssetsInitComplete, AppEvent::Bind<&MainScene::OnAssetsInitComplete>(this));
    app.AddListener(AppMsg::System_PermanentAssetsInitComplete,
                    AppEvent::Bind<&MainScene::OnPermanentAssetsInitComplete>(this));
    ctrl.AddListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&MainScene::OnLoginSucceed>(this));
    ctrl.AddListener(CtrlMsg::Preferences_Inited, CtrlEvent::Bind<&MainScene::OnPreferencesInited>(this));
    app.AddListener(AppMsg::System_ConfigInitComplete, AppEvent::Bind<&MainScene::OnConfigInitComplete>(this));
    app.AddListener(AppMsg::UI_LoadingUIProgressComplete, AppEvent::Bind<&MainScene::OnLoadingComplete>(this));
    Announce(ProgressState::VersionUpdate, false);
}

// Mirrors OnEnter: a listener added there needs its removal here, bound to the same method and
// object. Both OnLeave and Dispose call this.
void MainScene::RemoveListeners() {
    AppDispatcher& app = AppDispatcher::Instance();
    CtrlDispatcher& ctrl = CtrlDispatcher::Instance();
    app.RemoveListener(AppMsg::System_AssetsInitComplete, AppEvent::Bind<&MainScene::OnAssetsInitComplete>(this));
    app.RemoveListener(AppMsg::System_PermanentAssetsInitComplete,
                       AppEvent::Bind<&MainScene::OnPermanentAssetsInitComplete>(this));
    ctrl.RemoveListener(CtrlMsg::Login_Succeed, CtrlEvent::Bind<&MainScene::OnLoginSucceed>(this));
    ctrl.RemoveListener(CtrlMsg::Preferences_Inited, CtrlEvent::Bind<&MainScene::OnPreferencesInited>(this));
    app.RemoveListener(AppMsg::System_ConfigInitComplete, AppEvent::Bind<&MainScene::OnConfigInitComplete>(this));
    app.RemoveListener(AppMsg::UI_LoadingUIProgressComplete, AppEvent::Bind<&MainScene::OnLoadingComplete>(this));
}

void MainScene::OnLeave() {
    RemoveListeners();
    LoadPipelineMgr::Instance().UnloadPreLoad(PreLoadId());
}

void MainScene::OnSwitchSceneComplete(const std::any&) {
    AddTranslator();
    After(SplashHideDelay, SimpleTimer::Action::Bind<&MainScene::HideSplashPage>(this));
    StartUpAppProcess();
    ChannelMgr& channel = ChannelMgr::Instance();
    // The time runs from here until OnLoginSucceed, so it does not cover the configuration, the
    // preload or the showing of the scene.
    channel.StartStatisticTimeEvent("loading_time");
    if (IsNewInstall())
        channel.StartStatisticTimeEvent("new_user_loading_time");
    channel.SendStatisticEvent("init_loading_page");
}

void MainScene::AddTranslator() {
    // An existing canvas is kept, so entering the scene again does not add a second one.
    if (RwCanvas::Instance)
        return;
    const auto original = engine::Resources::LoadTemplate(RwCanvasPath);
    if (!original) {
        LogUtil::LogError("[MainScene]No template at " + RwCanvasPath);
        return;
    }
    engine::Instantiate(*original);
}

void MainScene::HideSplashPage() {
    if (Channel::Current)
        Channel::Current->hideSplashPage();
}

void MainScene::StartUpAppProcess() {
    LogUtil::Log("[MainScene]Start Up App Process");
    // The local pointer keeps the channel alive through these calls even if Current changes
    // meanwhile. In debug mode a language of "en" is reported as "debug_en". Without a channel
    // this information is skipped and Init still runs.
    if (const std::shared_ptr<BaseChannel> channel = Channel::Current) {
        const std::string lang = channel->lang();
        BuglySDK::SetInfo(channel->debug() ? "debug_" + lang : lang, channel->ver(), channel->aid());
    }
    // The ids are settings (their defaults are the product's); they are handed over, never logged.
    BuglySDK::Init(AppProjectInfo_Frame::BuglyAppIDForAndroid, AppProjectInfo_Frame::BuglyAppIDForiOS);
    // Develop mode goes straight to the assets. Otherwise the version update runs first and gets
    // InitAssets as its callback.
    if (AppConst::IsDevelopMode)
        InitAssets();
    else if (VersionUpdateMgr* update = VersionUpdateMgr::Instance())
        update->StartUpProcess([this] { InitAssets(); });
}

void MainScene::InitAssets() {
    // Announced before the work starts, here and in the steps below, so that the stages appear in
    // order even when the work completes inside the call.
    Announce(ProgressState::AssetsInit, true);
    LogUtil::Log("[MainScene]Init Assets");
    ResMgr::Instance().InitAssets();
}

void MainScene::OnAssetsInitComplete(const std::any&) {
    Announce(ProgressState::PermanentAssetsInit, true);
    ResMgr::Instance().InitPermanentAssets();
}

void MainScene::OnPermanentAssetsInitComplete(const std::any&) {
    Announce(ProgressState::ConnectLogin, true);
    // A successful login comes back as Login_Succeed. Without a controller no login is begun, and
    // the chain stops at this stage with the error.
    if (LoginCtrl* login = LoginCtrl::Instance())
        login->ConnectLogin();
    else
        LogUtil::LogError("[MainScene]No login controller to connect with");
}

void MainScene::OnLoginSucceed(const std::any&) {
    Announce(ProgressState::PreferencesInit, true);
    PreferencesMgr::Instance().InitPreferences();
    ChannelMgr& channel = ChannelMgr::Instance();
    channel.EndStatisticTimeEvent("loading_time", LoadingTimeLimitMs, true);
    // IsNewInstall has to answer as it did in OnSwitchSceneComplete, or the new-user time would be
    // ended without a start, or started and never ended here.
    if (IsNewInstall())
        channel.EndStatisticTimeEvent("new_user_loading_time", LoadingTimeLimitMs, true);
}

void MainScene::OnPreferencesInited(const std::any&) {
    Announce(ProgressState::ConfigInit, true);
    ConfigMgr::Instance().ParseAllConfig();
}

void MainScene::OnConfigInitComplete(const std::any&) {
    Announce(ProgressState::PreloadStart, false);
    // A weak handle lets the scene go while the preload is running; a completion after that does
    // nothing. No progress callback is passed, so this scene does not move the bar during the
    // preload.
    const std::weak_ptr<BaseScene> weak = weak_from_this();
    LoadPipelineMgr::Instance().PreLoad(PreLoadId(), Loader(), preLoadAssetDict, nullptr, [weak] {
        if (const auto live = weak.lock())
            static_cast<MainScene&>(*live).OnPreLoadComplete();
    });
}

void MainScene::OnPreLoadComplete() {
    Announce(ProgressState::ShowScene, true);
    // Only completes the bar. The scene goes on when UI_LoadingUIProgressComplete arrives at
    // OnLoadingComplete.
    App::SetLoadingUIProgressComplete(true);
}

void MainScene::OnLoadingComplete(const std::any&) {
    After(ShowSceneDelay, SimpleTimer::Action::Bind<&MainScene::DelayShowScene>(this));
}

void MainScene::DelayShowScene() {
    // Sound is optional: without an audio manager the scene is shown all the same.
    if (AudioMgr* audio = AudioMgr::Instance()) {
        audio->InitDefaultButtonSound("ui_ButtonDefault");
        audio->PlayBGM("bgm_MainScene");
    }
    ShowScene();
    // Hidden only after ShowScene returns, so the listeners of both game-start messages run before
    // the loading window is told to go.
    HideLoadingUI(false);
    ChannelMgr& channel = ChannelMgr::Instance();
    channel.SendStatisticEvent("init_main_page");
    if (IsNewInstall())
        channel.SendStatisticEvent("new_user_init_main_page");
}

void MainScene::ShowScene() {
    LogUtil::Log("[MainScene]ShowScene");
    if (InfoCtrl* info = InfoCtrl::Instance())
        info->SendFirebaseTokenToServer();
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_StartBefore);
    // Set between the two messages: Game_StartBefore goes out before this line raises the flag,
    // and listeners of Game_Start can rely on finding it true.
    AppGlobal::IsGameStart = true;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
}

void MainScene::Dispose() {
    // A scene disposed while current never heard its leave step: its listeners and timers go with it.
    RemoveListeners();
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer()) {
        // Both actions are bound to this object, so one still pending must not fire after the
        // scene is gone.
        timer->RemoveTimer(SimpleTimer::Action::Bind<&MainScene::HideSplashPage>(this));
        timer->RemoveTimer(SimpleTimer::Action::Bind<&MainScene::DelayShowScene>(this));
    }
    if (m_loader) {
        m_loader->Dispose();
        // Dropped after disposal so that the next call of Loader makes a new one.
        m_loader.reset();
    }
}
