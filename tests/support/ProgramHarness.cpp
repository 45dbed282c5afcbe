/*
 * Builds a program in one process, drives it frame by frame and takes it down so that the next one
 * starts from clean statics. The constructor resets the process state, loads settings, then makes
 * the engine and the device; Boot runs the load hook, and the destructor undoes this in reverse.
 * The stepping, tapping and quitting helpers all go through Tick, which is where the wait for a
 * quiet link happens. The page helpers resolve a path afresh on each call, because a frame may
 * destroy or rebuild what the path named.
 */
#include "tests/support/ProgramHarness.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "app/ConsoleInput.h"
#include "app/Program.h"
#include "channel/AndroidChannelCBApi.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "debug/AssistDebugMgr.h"
#include "framework/app/App.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppGlobal.h"
#include "framework/app/FApplication.h"
#include "framework/app/PlatformOS.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/GamePlayDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/launcher/AppProjectInfo_Frame.h"
#include "framework/launcher/EngineLauncher.h"
#include "framework/launcher/LauncherConst.h"
#include "framework/log/LogUtil.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/module/ModuleMgr.h"
#include "framework/reddot/RedDotDispatcher.h"
#include "framework/routine/CoroutineMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneSwitchMgr.h"
#include "framework/settings/Settings.h"
#include "framework/timer/TickUpdateMgr.h"
#include "framework/timer/TimerMgr.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RectTransformUtility.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Time.h"
#include "platform/native/Haptics.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/TapRouter.h"
#include "platform/toolkit/UIPackage.h"
#include "rewards/config/AdsConfig.h"
#include "rewards/config/RwConfig.h"
#include "rewards/ctrl/RwGlobalCtrl.h"
#include "rewards/ctrl/RwUIToolCtrl.h"
#include "rewards/page/BasePage.h"
#include "rewards/page/RwCanvas.h"
#include "rewards/tools/RwFontTools.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/common/CommonGlobal.h"
#include "server/common/PlayerRecordSource.h"
#include "server/config/JsonConfigParser.h"
#include "server/http/HttpMgr.h"
#include "server/net/WSNetDispatcher.h"
#include "server/translator/Translator.h"
#include "services/audio/AudioMgr.h"
#include "services/audio/VibrationHelper.h"
#include "services/camera/ScreenConst.h"
#include "services/codec/EncryptConst.h"
#include "services/graphics/ScreenshotMgr.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "services/res/ResMgr.h"
#include "services/version/AppInfoConst.h"
#include "tests/support/InstalledChannel.h"
#include "ui/mgr/UIMgr.h"
#include "ui/window/UILayerConst.h"
#include "ui/world/WorldSpaceMgr.h"

namespace support {

namespace {

// mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string,
// and afterwards it holds the name of the folder made.
std::string MakeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

ProgramHarness::ProgramHarness(ProgramOptions options) {
    // State left by an earlier program or test has to go before settings and engine are set up,
    // since the reset would wipe values written ahead of it.
    ResetProcessState();
    engine::Debug::SetConsoleOutput(false);
    // Clearing after the reset drops the lines that the reset itself may have logged, so position
    // 0 in Log() belongs to this program.
    engine::Debug::ClearCaptured();
    dataDir_ = MakeTempFolder("glimwick-program");
    std::string error;
    if (!app::LoadSettings(dataDir_, "", error))
        throw std::runtime_error(error);
    // These go in after LoadSettings, so a test's value replaces a loaded one with the same key.
    for (const auto& [key, value] : options.settings)
        Settings::Current().Set(key, value);

    engine::EngineOptions engineOptions = app::EngineOptionsFor(dataDir_);
    engineOptions.platform = options.platform;
    engineOptions.screenWidth = options.screenWidth;
    engineOptions.screenHeight = options.screenHeight;
    // Without replaced files the program reads the shared assets directly, which spares a
    // recursive copy for each harness.
    if (!options.assetFiles.empty())
        engineOptions.assetsDir = MakeAssetsCopy(options.assetFiles);
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    engine::Clock::SetNowUnixMs(options.nowUnixMs);
    device_ = app::ConnectSimulatedDevice();
    retryWindow_ = options.retryWindow;
}

ProgramHarness::~ProgramHarness() {
    // Quit runs a frame and so needs the engine, which is why it comes before the engine is
    // released. A program that was never booted, or has already quit, skips it.
    if (booted_ && !engine_->HasQuit())
        Quit();
    engine_.reset();
    native::SimulatedDevice::Disconnect();
    engine::Clock::UseSystemClock();
    ResetProcessState();
    // The overload that takes an error code does not throw, so a folder that cannot be removed
    // does not turn into an exception leaving the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    if (!assetsCopy_.empty())
        std::filesystem::remove_all(assetsCopy_, ignored);
    engine::Debug::SetConsoleOutput(true);
}

// Copies the whole assets tree and then writes the replacements over it, so the packaged files
// stay untouched. Parent folders are created as needed, which lets a test also add a file at a
// path the assets do not have.
std::string ProgramHarness::MakeAssetsCopy(const std::map<std::string, std::string>& files) {
    assetsCopy_ = MakeTempFolder("glimwick-assets");
    std::filesystem::copy(app::AssetsDir(), assetsCopy_, std::filesystem::copy_options::recursive);
    for (const auto& [path, content] : files) {
        const std::filesystem::path file = std::filesystem::path(assetsCopy_) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    }
    return assetsCopy_;
}

void ProgramHarness::Boot() {
    // Set before the hook runs, so that a start-up that throws halfway still gets the quit path
    // from the destructor.
    booted_ = true;
    app::RunLoadHook();
    if (retryWindow_)
        return;
    ModuleMgr& modules = ModuleMgr::Instance();
    // Uses find because operator[] would insert an empty entry for a missing name. The controller
    // is disposed but its entry stays in the dictionary, so the module teardown will meet it
    // again.
    if (const auto retry = modules.uiCtrlDict.find("ReconnectUICtrl");
        retry != modules.uiCtrlDict.end() && retry->second)
        retry->second->Dispose();
}

void ProgramHarness::Tick(float dt) {
    if (quiet_) {
        // The limit is measured on the steady clock, as simulated time stands still while this
        // loop waits. A link that is already quiet passes without sleeping.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!quiet_()) {
            if (std::chrono::steady_clock::now() > limit)
                throw std::runtime_error("the link stayed busy for 10 s");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    engine_->Tick(dt);
}

void ProgramHarness::StepFrames(int32_t frames, float dt) {
    for (int32_t i = 0; i < frames; ++i)
        Tick(dt);
}

void ProgramHarness::StepSeconds(double seconds, float dt) {
    // The tolerance absorbs rounding in the summed frame times, which could otherwise cost one
    // frame too many. With 0.05 s asked and a dt of 0.02, two frames reach 0.04 and a third ends
    // the loop at 0.06. Unscaled time is used so that a paused or slowed game still gets there.
    const double until = engine::Time::UnscaledTimeAsDouble() + seconds - engine::kTimeTolerance;
    while (engine::Time::UnscaledTimeAsDouble() < until && !engine_->HasQuit())
        Tick(dt);
}

void ProgramHarness::Quit() {
    engine::Application::Quit();
    // The request takes effect in a frame, so one is run here, and it waits for a quiet link like
    // any other.
    Tick(kFrameSeconds);
}

std::vector<std::string> ProgramHarness::Log() const {
    return engine::Debug::CapturedLines();
}

bool ProgramHarness::Logged(const std::string& part) const {
    return LineOf(part) >= 0;
}

// A negative start counts as 0 and a start past the end finds nothing. To find the next match,
// pass the last result plus one: in the lines "a", "b", "a", a search for "a" gives 0, and from 1
// it gives 2.
int64_t ProgramHarness::LineOf(const std::string& part, int64_t from) const {
    const std::vector<std::string> lines = Log();
    for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < lines.size(); ++i) {
        if (lines[i].find(part) != std::string::npos)
            return static_cast<int64_t>(i);
    }
    return -1;
}

// Unlike TapPage, this runs no frame, so effects that need one show up after the caller's next
// step.
toolkit::GObject* ProgramHarness::TapUI(const std::string& path) {
    toolkit::GObject* target = toolkit::GRoot::inst()->GetChildByPath(path);
    return target ? toolkit::TapRouter::TapObject(target) : nullptr;
}

engine::GameObject* ProgramHarness::PageRoot() const {
    const RwUIToolCtrl* tool = RwUIToolCtrl::Instance();
    return tool ? tool->GetRwCanvas() : nullptr;
}

engine::GameObject* ProgramHarness::FindPage(const std::string& path) const {
    engine::GameObject* root = PageRoot();
    // An empty path is turned away here and never reaches Find, so it cannot stand for the page
    // root.
    engine::Transform* found = root && !path.empty() ? root->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// Leaves `screen` unchanged when it returns false, so callers check the result before they use the
// point.
bool ProgramHarness::PageCentre(const std::string& path, engine::Vector2& screen) const {
    const canvas::RectTransform* rect = canvas::RectTransform::Of(FindPage(path));
    if (!rect)
        return false;
    screen = canvas::RectTransformUtility::ScreenRect(*rect).center();
    return true;
}

engine::GameObject* ProgramHarness::TapPage(const std::string& path) {
    engine::Vector2 centre;
    if (!PageCentre(path, centre))
        return nullptr;
    engine::InputEventSystem* system = engine::InputEventSystem::current();
    engine::StandardInputModule* module = system ? system->GetComponent<engine::StandardInputModule>() : nullptr;
    // The module remembers its last click across frames. Without this, a tap that hits nothing
    // would report the object clicked by an earlier tap.
    if (module)
        module->ClearLastClick();
    app::Tap(centre);
    // The tap is merely handed over before this frame; the click handlers run inside it, so the
    // result has to be read afterwards.
    Tick(kFrameSeconds);
    return module ? module->lastClick() : nullptr;
}

bool ProgramHarness::DragPage(const std::string& path, float dx, float dy) {
    engine::Vector2 centre;
    const engine::GameObject* target = FindPage(path);
    // This check comes before `target` is used below: a path that gives no rect ends the call
    // here.
    if (!PageCentre(path, centre))
        return false;
    const canvas::Canvas* owner = target->GetComponentInParent<canvas::Canvas>();
    // Page units become pixels through the root canvas's scale, so with a factor of 2 a dx of 100
    // moves the pointer 200 pixels. An element outside a canvas is dragged in plain pixels.
    const float scale = owner ? owner->rootCanvas()->scaleFactor() : 1;
    // When the drag is refused no frame runs, so a false result also means that simulated time has
    // not moved.
    if (!app::Drag(centre, centre + engine::Vector2(dx, dy) * scale))
        return false;
    Tick(kFrameSeconds);
    return true;
}

bool ProgramHarness::TypePage(const std::string& path, const std::string& text) {
    const engine::GameObject* target = FindPage(path);
    const engine::Ref<canvas::InputField> live = target ? target->GetComponent<canvas::InputField>() : nullptr;
    if (!live)
        return false;
    TapPage(path);
    // TapPage ran a frame, and its handlers may have destroyed the field, so the reference is
    // tested again before the focus is read. The focus test also catches a tap taken by something
    // drawn above the field.
    if (!live || !live->isFocused())
        return false;
    app::Type(text);
    Tick(kFrameSeconds);
    return true;
}

std::string ProgramHarness::PageText(const std::string& path) const {
    const engine::GameObject* target = FindPage(path);
    if (!target)
        return {};
    // The first component found decides, even if its text is empty: an input field with nothing
    // typed gives an empty string and does not fall through to the other kinds.
    if (const auto* field = target->GetComponent<canvas::InputField>())
        return field->text();
    if (const auto* mesh = target->GetComponent<canvas::TextMesh>())
        return mesh->text();
    if (const auto* text = target->GetComponent<canvas::Text>())
        return text->text();
    return {};
}

std::vector<std::string> ProgramHarness::OpenPages() const {
    std::vector<std::string> pages;
    if (const engine::GameObject* root = PageRoot()) {
        for (const engine::Transform* page : root->transform()->children())
            pages.push_back(page->gameObject()->name());
    }
    return pages;
}

std::vector<std::string> ProgramHarness::RootNames() const {
    std::vector<std::string> names;
    for (engine::GameObject* root : engine::GameObject::RootObjects())
        names.push_back(root->name());
    return names;
}

// Groups the window manager's list by layer name. A layer without windows has no key in the
// result, and without a window manager the map is empty.
std::map<std::string, std::vector<std::string>> ProgramHarness::OpenWindows() const {
    std::map<std::string, std::vector<std::string>> open;
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::Instance() : nullptr;
    if (!ui)
        return open;
    for (const auto& window : ui->existDynamicUIs) {
        const auto layer = static_cast<size_t>(window->uiInfo.layerType);
        // A layer value outside the name table would index past its end, so such a window is left
        // out. A negative value becomes a huge size_t and is dropped by the same test.
        if (layer < UILayerConst::AllUILayer.size())
            open[UILayerConst::AllUILayer[layer]].push_back(window->uiName);
    }
    return open;
}

// Runs both before an engine is made and after one is released, so steps that need a live engine
// ask for Engine::Current() first. Modules and managers are disposed before the statics are
// written, so whatever their disposal changes is overwritten below. The values are spelled out by
// hand: a new process-wide static, or a changed default, has to be repeated here or it leaks from
// one test into the next.
void ResetProcessState() {
    if (ModuleMgr::HasInstance()) {
        ModuleMgr::Instance().DisposeAllModule();
        ModuleMgr::Instance().Dispose();
    }
    // Disposing the individual managers is tied to a live engine, while the registry holding them
    // is dropped either way.
    if (GlobalMgr::HasInstance() && engine::Engine::Current()) {
        GlobalMgr::Instance().DisposeAllMgr();
    }
    if (GlobalMgr::HasInstance())
        GlobalMgr::Instance().Dispose();

    // Each SingletonMono<T> has its own static flag, so clearing one does nothing for the others,
    // and a new singleton type needs its own line.
    FApplication::IsAppQuit = false;
    SingletonMono<AssistDebugMgr>::IsAppQuit = false;
    SingletonMono<TickUpdateMgr>::IsAppQuit = false;
    SingletonMono<TimerMgr>::IsAppQuit = false;
    SingletonMono<MainThreadDispatcher>::IsAppQuit = false;
    SingletonMono<ChannelDispatcher>::IsAppQuit = false;
    SingletonMono<ResourcesLoader>::IsAppQuit = false;
    SingletonMono<CoroutineMgr>::IsAppQuit = false;
    SingletonMono<SceneSwitchMgr>::IsAppQuit = false;
    SingletonMono<UIMgr>::IsAppQuit = false;
    SingletonMono<VersionUpdateMgr>::IsAppQuit = false;
    SingletonMono<ScreenshotMgr>::IsAppQuit = false;
    SingletonMono<AudioMgr>::IsAppQuit = false;
    SingletonMono<WorldSpaceMgr>::IsAppQuit = false;
    SingletonMono<WSNetDispatcher>::IsAppQuit = false;
    SingletonMono<HttpMgr>::IsAppQuit = false;
    // Sounds and vibrations are recorded in statics that outlive the engine, so a test that counts
    // them would otherwise start from the previous test's total.
    engine::AudioLog::Clear();
    engine::Handheld::vibrations = 0;
    native::Haptics::Clear();
    VibrationHelper::isOpenVibration = false;
    ResMgr::DisposeLoader();
    // These hooks may hold callbacks bound to the program that has ended, so they are emptied and
    // not left for the next one to call.
    ResMgr::InitPermanentGraphics = nullptr;
    ResMgr::InitPermanentAudioClip = nullptr;
    SceneMgr::SwitchSceneCloseAllUI = nullptr;

    toolkit::UIPackage::RemoveAllPackages();
    toolkit::UIObjectFactory::Clear();
    toolkit::UIPackage::ClearStringsSource();
    toolkit::UIConfig::Reset();
    toolkit::FontManager::Clear();
    toolkit::Stage::touchEnabled = true;
    toolkit::Stage::touchOnUI = false;
    // The toolkit root is disposed only if it exists and an engine is running.
    if (toolkit::GRoot::Exists() && engine::Engine::Current())
        toolkit::GRoot::inst()->Dispose();
    if (WSNetMgr::HasInstance())
        WSNetMgr::Instance().Dispose();
    JsonConfigParser::ResetAllConfigDict();

    // Listeners can capture a test fixture, as DevServerProgramTest does for the game start. One
    // left behind would be called with a fixture that is gone. Clearing after the modules are
    // disposed also removes listeners added during their disposal.
    AppDispatcher::Instance().Clear();
    CtrlDispatcher::Instance().Clear();
    GamePlayDispatcher::Instance().Clear();
    ModelDispatcher::Instance().Clear();
    UICtrlDispatcher::Instance().Clear();
    if (RedDotDispatcher::HasInstance())
        RedDotDispatcher::Instance().Dispose();

    AppConst::PackageName.clear();
    AppConst::IsDebugVersion = true;
    AppConst::ConfigInternalVersion.clear();
    AppConst::ConfigServerVersion.clear();
    AppConst::IsDevelopMode = true;
    AppConst::IsDebugMode = true;
    AppConst::IsHotUpdateMode = false;
    AppConst::FrameRateTimestep = 0;
    AppConst::IsReleaseApp = false;
    AppConst::ChannelType = ChannelType::LocalDebug;
    AppConst::AppVersions.clear();
    AppConst::HasAssetPackage = true;
    // Both versions return to the same default, so a new program starts with local and server
    // assets in agreement.
    AppConst::LocalAssetVersions = AppConst::DefaultAssetVersions;
    AppConst::ServerAssetVersions = AppConst::DefaultAssetVersions;
    AppGlobal::IsLoginSucceed = false;
    AppGlobal::IsGameStart = false;
    AppGlobal::IsShowDisconnectionTips = true;
    AppInfoConst::ChannelType = ChannelType::LocalDebug;

    // Start-up values such as keys and addresses go back to empty, so a program that fails to set
    // one shows it and does not run on its predecessor's.
    AppProjectInfo_Frame::AppName.clear();
    AppProjectInfo_Frame::PackageName.clear();
    AppProjectInfo_Frame::AESKey.clear();
    AppProjectInfo_Frame::AESIVector.clear();
    AppProjectInfo_Frame::WebSocketUrl.clear();
    AppProjectInfo_Frame::WebSocketTestUrl.clear();
    AppProjectInfo_Frame::Domain.clear();
    AppProjectInfo_Frame::SDKApiPrefix.clear();
    AppProjectInfo_Frame::BuglyAppIDForAndroid.clear();
    AppProjectInfo_Frame::BuglyAppIDForiOS.clear();
    EncryptConst::AES_Key.clear();
    EncryptConst::AES_IVector.clear();
    NetConst::WebSocketReleaseUrl.clear();
    NetConst::WebSocketTestUrl.clear();
    NetConst::WebSocketUrl.clear();
    NetConst::AssetsWebUrl.clear();
    AndroidChannelCBApi::ApiPrefix.clear();

    LauncherConst::IsShowLogsViewerReporter = true;
    EngineLauncher::EnterAppMainFunc = nullptr;
    EngineLauncher::Reporter = nullptr;
    Channel::Dispose();
    Channel::CurrType = ChannelType::LocalDebug;
    // Shared with InstalledChannel, so tests with just a channel and tests with a whole program
    // leave the same channel state. As in that class's destructor, the channel is disposed first.
    ResetChannelState();
    PlatformOS::Dispose();
    PlatformOS::CurrType = PlatformOSType::None;
    App::currApplication = nullptr;
    App::UserInfo.reset();
    RwConfig::customConfig.reset();
    // These names are variables that a program may overwrite, so clearing them would not do: they
    // need their initial text back.
    AdsConfig::InterstitialAd_GameBack = "interstitial_game_back";
    AdsConfig::VideoAd_IndexReward = "INDEX_REWARD";
    ScreenConst::Reset();
    if (CommonGlobal::HasInstance())
        CommonGlobal::Instance().Dispose();
    // Plain pointers are set to null here; nothing is deleted through them.
    PlayerRecordSource::info = nullptr;
    PlayerRecordSource::login = nullptr;
    Translator::Reset();
    RwCanvas::Reset();
    BasePage::bottomBannerAdShowStatuses().clear();
    RwGlobalCtrl::update.reset();
    RwFontTools::RwTMPFont.reset();
    ChannelMgr::isShowBanner = false;

    // Logging is switched back on at the end, so a program that turned it off or narrowed its
    // filter does not silence the next test's log checks.
    LogUtil::IsEnableLog = true;
    LogUtil::SerializeFunc = nullptr;
    engine::Debug::SetLogEnabled(true);
    engine::Debug::SetFilterLogType(static_cast<int32_t>(AppConst::EnabledFilterLogType));
}

}  // namespace support
