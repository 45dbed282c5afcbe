/*
 * Drives the application's life from the first environment set-up through restarts to the end.
 * Engine callbacks arrive here, update the state flags and go out as messages, some dispatched
 * directly and some through the main-thread dispatcher. Restart runs as a coroutine that clears
 * the scene, disposes modules and managers and then calls the virtual Enable, so a subclass
 * rebuilds what it adds there. Init is not part of that path.
 */
#include "framework/app/FApplication.h"

#include <any>
#include <string>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/app/PlatformOS.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/module/ModuleMgr.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/tween/Tweens.h"
#include "services/engine/PersistentObjectUtil.h"
#include "services/time/DateTimeMgr.h"

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The message is dropped when no dispatcher instance is available.
void PostOnMainThread(MainThreadMsgId msg, bool payload) {
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->Dispatch(msg, payload);
}

}  // namespace

void FApplication::Init() {
    LogUtil::Log("[Application]Init");
    isAppFocus = true;
    PersistentObjectUtil::SetDontDestroyOnLoad(gameObject());
}

void FApplication::Enable() {
    LogUtil::Log("[Application]Enable");
    CreateEnvironment();
    PlatformOS::Init();
}

void FApplication::CreateEnvironment() {
    AppObjConst::ApplicationGo = gameObject();
    engine::GameObject* engineSingleton = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
    AppObjConst::EngineSingletonGo = engineSingleton;
    PersistentObjectUtil::SetDontDestroyOnLoad(engineSingleton);
}

void FApplication::Restart() {
    LogUtil::Log("[Application]Restart");
    // Set before the routine starts, because ProjectApplication::StartUpGameMain reads the flag at
    // the end of Enable to choose EnterMain over InitialMain.
    isRestart = true;
    ++restartCount;
    StartCoroutine(RestartRoutine());
}

// Runs on this component, whose root IsCanDestroyObj keeps; otherwise the routine's own object
// would be among those destroyed.
engine::Routine FApplication::RestartRoutine() {
    tween::Tweens::KillAll(false);
    ClearAllObjects();
    co_await engine::WaitForEndOfFrame();
    // "[EngineSingleton]" is still there while modules and managers are disposed; it is destroyed
    // afterwards, and Enable creates a new one.
    CloseApp();
    engine::Destroy(AppObjConst::EngineSingletonGo.Get());
    co_await engine::WaitForEndOfFrame();
    Enable();
}

void FApplication::ClearAllObjects() {
    // Every root, inactive ones included: a hidden root such as "[GamePlay]" would otherwise survive beside the
    // one the new start-up creates.
    for (engine::GameObject* root : engine::GameObject::RootObjects()) {
        if (IsCanDestroyObj(root))
            engine::Destroy(root);
    }
}

bool FApplication::IsCanDestroyObj(const engine::GameObject* obj) {
    if (!obj)
        return false;
    // Climbs to the topmost parent, so a child shares its root's answer: "[Manager]" under
    // "[EngineSingleton]" gives false, the root "[UI]" gives true.
    const engine::GameObject* root = obj;
    while (root->parent())
        root = root->parent();
    const std::string& name = root->name();
    return name != AppObjConst::LauncherGoName && name != AppObjConst::EngineEventSystemGoName &&
           name != AppObjConst::ApplicationGoName && name != AppObjConst::EngineSingletonGoName &&
           name != AppObjConst::TweenGoName;
}

void FApplication::CloseApp() {
    // Modules go first, while the managers they may use still exist.
    ModuleMgr::Instance().DisposeAllModule();
    GlobalMgr::Instance().DisposeAllMgr();
    GlobalMgr::Instance().Dispose();
}

void FApplication::Quit() {
    engine::Application::Quit();
}

void FApplication::OnClickKeyCodeHome() {
    AppDispatcher::Instance().Dispatch(AppMsg::KeyCode_Home);
    LogUtil::Log("[Application]OnClickAppHome");
}

void FApplication::OnClickKeyCodeEscape() {
    AppDispatcher::Instance().Dispatch(AppMsg::KeyCode_Escape);
    LogUtil::Log("[Application]OnClickAppEscape");
}

void FApplication::Update() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Home))
        OnClickKeyCodeHome();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnClickKeyCodeEscape();
}

void FApplication::OnApplicationFocus(bool focus) {
    LogUtil::Log(std::string("[Application]OnApplicationFocus: ") + BoolText(focus));
    isAppFocus = focus;
    if (focus) {
        PostOnMainThread(MainThreadMsg::App_Focus_True, true);
    } else {
        // Stored before the dispatch, so a listener of App_Focus_False already reads the new time.
        lastFocusFlaseTime = DateTimeMgr::Instance().GetServerCurrTimestamp();
        AppDispatcher::Instance().Dispatch(AppMsg::App_Focus_False, false);
    }
}

void FApplication::OnApplicationPause(bool pause) {
    LogUtil::Log(std::string("[Application]OnApplicationPause: ") + BoolText(pause));
    isAppPause = pause;
    // Pausing is dispatched at once, within the engine's callback; resuming goes through the
    // main-thread dispatcher, as regained focus does.
    if (pause)
        AppDispatcher::Instance().Dispatch(AppMsg::App_Pause_True, true);
    else
        PostOnMainThread(MainThreadMsg::App_Pause_False, false);
}

void FApplication::OnApplicationQuit() {
    LogUtil::Log("[Application]OnApplicationQuit");
    // Raised first, so that ProjectApplication::Instance() no longer creates an application object
    // while listeners and CloseApp run.
    IsAppQuit = true;
    AppDispatcher::Instance().Dispatch(AppMsg::App_Quit);
    CloseApp();
}
