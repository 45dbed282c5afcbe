/*
 * Feeds two fixed tables, one of managers and one of registration steps, through two plain loops.
 * Register walks the manager table first, fetching each instance and handing it to GlobalMgr, and
 * then calls the steps one after another. Both tables hold function pointers, so reading them
 * creates nothing; an instance is fetched when its row is called. ProjectApplication::Enable calls
 * Register before GlobalMgr::StartUp, and since a restart runs Enable again, the same rows are
 * walked again then.
 */
#include "framework/app/AppBaseRegister.h"

#include "channel/ChannelMgr.h"
#include "debug/AssistDebugMgr.h"
#include "framework/app/GameMgr.h"
#include "framework/dispatcher/DispatcherMgr.h"
#include "framework/log/LogMgr.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/module/ModuleMgr.h"
#include "framework/module/ModuleMgrRegister.h"
#include "framework/routine/CoroutineMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneMgrRegister.h"
#include "framework/scene/SceneSwitchMgr.h"
#include "framework/timer/TickUpdateMgr.h"
#include "framework/timer/TimerMgr.h"
#include "server/WSNetMgr.h"
#include "server/config/ConfigMgr.h"
#include "server/config/ConfigMgrRegister.h"
#include "server/http/HttpMgr.h"
#include "server/net/WSNetMgrRegister.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/audio/AudioMgr.h"
#include "services/bundle/AssetBundleMgr.h"
#include "services/camera/CameraMgr.h"
#include "services/graphics/GraphicsMgr.h"
#include "services/graphics/ScreenshotMgr.h"
#include "services/hotupdate/VersionUpdateMgr.h"
#include "services/res/LoadPipelineMgr.h"
#include "services/res/ResMgr.h"
#include "services/time/DateTimeMgr.h"
#include "services/version/VersionMgr.h"
#include "ui/binder/UIMgrRegister.h"
#include "ui/mgr/UIMgr.h"
#include "ui/world/WorldSpaceMgr.h"

namespace {

// For managers whose Instance() returns a reference: its address is taken, so the row never yields
// null, unlike Component.
template <typename T>
IMgr* Plain() {
    return &T::Instance();
}

// Null once the application is quitting; GlobalMgr then skips it.
template <typename T>
IMgr* Component() {
    return T::Instance();
}

}  // namespace

// The row order is the order in which GlobalMgr receives the managers, so moving a row changes
// more than layout. A row's accessor must match what the manager's Instance() returns: Plain for a
// reference, Component for a pointer. The wrong one does not compile.
const std::vector<AppBaseRegister::ManagerRow>& AppBaseRegister::ManagerOrder() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<ManagerRow> rows = {
        {"AssistDebugMgr", &Component<AssistDebugMgr>},
        {"AssetBundleMgr", &Plain<AssetBundleMgr>},
        {"CameraMgr", &Plain<CameraMgr>},
        {"ConfigMgr", &Plain<ConfigMgr>},
        {"DateTimeMgr", &Plain<DateTimeMgr>},
        {"DispatcherMgr", &Plain<DispatcherMgr>},
        {"GameMgr", &Plain<GameMgr>},
        {"GraphicsMgr", &Plain<GraphicsMgr>},
        {"LoadPipelineMgr", &Plain<LoadPipelineMgr>},
        {"LogMgr", &Plain<LogMgr>},
        {"ModuleMgr", &Plain<ModuleMgr>},
        {"ResMgr", &Plain<ResMgr>},
        {"SceneMgr", &Plain<SceneMgr>},
        {"VersionMgr", &Plain<VersionMgr>},
        {"WSNetMgr", &Plain<WSNetMgr>},
        {"AudioMgr", &Component<AudioMgr>},
        {"CoroutineMgr", &Component<CoroutineMgr>},
        {"HttpMgr", &Component<HttpMgr>},
        {"SceneSwitchMgr", &Component<SceneSwitchMgr>},
        {"ScreenshotMgr", &Component<ScreenshotMgr>},
        {"TickUpdateMgr", &Component<TickUpdateMgr>},
        {"TimerMgr", &Component<TimerMgr>},
        {"UIMgr", &Component<UIMgr>},
        {"VersionUpdateMgr", &Component<VersionUpdateMgr>},
        {"WorldSpaceMgr", &Component<WorldSpaceMgr>},
        {"ChannelMgr", &Plain<ChannelMgr>},
        {"PreferencesMgr", &Plain<PreferencesMgr>},
    };
    return rows;
}

// AutoRegister goes by position and reads no name, so a step that relies on an earlier one must
// stay below it.
const std::vector<AppBaseRegister::RegisterStep>& AppBaseRegister::AutoRegisterSteps() {
    static const std::vector<RegisterStep> steps = {
        {"SceneMgrRegister.AutoRegisterScene", &SceneMgrRegister::AutoRegisterScene},
        {"ConfigMgrRegister.AutoRegisterConfig", &ConfigMgrRegister::AutoRegisterConfig},
        {"WSNetMgrRegister.AutoRegisterProtoType", &WSNetMgrRegister::AutoRegisterProtoType},
        {"ModuleMgrRegister.AutoRegisterModel", &ModuleMgrRegister::AutoRegisterModel},
        {"ModuleMgrRegister.AutoRegisterCtrl", &ModuleMgrRegister::AutoRegisterCtrl},
        {"ModuleMgrRegister.AutoRegisterUICtrl", &ModuleMgrRegister::AutoRegisterUICtrl},
        {"UIMgrRegister.AutoRegisterBinder", &UIMgrRegister::AutoRegisterBinder},
        {"UIMgrRegister.AutoRegisterCommonPackage", &UIMgrRegister::AutoRegisterCommonPackage},
    };
    return steps;
}

void AppBaseRegister::Register() {
    RegisterManager();
    AutoRegister();
}

void AppBaseRegister::RegisterManager() {
    GlobalMgr& global = GlobalMgr::Instance();
    for (const ManagerRow& row : ManagerOrder()) {
        // Two different nulls meet here: an empty accessor skips the row, while an accessor that
        // returns null is still passed on to AddMgr.
        if (row.instance)
            global.AddMgr(row.instance());
    }
}

void AppBaseRegister::AutoRegister() {
    for (const RegisterStep& step : AutoRegisterSteps()) {
        if (step.run)
            step.run();
    }
}
