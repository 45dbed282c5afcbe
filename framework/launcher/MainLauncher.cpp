/*
 * Creates the launcher object and gives it the main entry as an action that looks the function up
 * by name only when called.
 */
#include "framework/launcher/MainLauncher.h"

#include "framework/app/AppObjConst.h"
#include "framework/launcher/EngineLauncher.h"
#include "framework/launcher/EntryPoints.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Exceptions.h"
#include "rewards/config/RwConfig.h"

void MainLauncher::Main() {
    // Must precede AddComponent, because the launcher's wake step calls this action and throws
    // when it is empty.
    EngineLauncher::SetEnterAppMainFunc(&MainLauncher::InvokeAppMain);
    engine::GameObject* launcher = engine::GameObject::Create(AppObjConst::LauncherGoName);
    launcher->AddComponent<EngineLauncher>();
    RwConfig::InitConfig();
}

void MainLauncher::InvokeAppMain() {
    const EntryPoints::Entry entry = EntryPoints::Find(AppMainTypeName, AppMainMethodName);
    // Reports the missing name instead of calling through a null pointer.
    if (!entry)
        throw runtime::NullReferenceException(std::string("[MainLauncher]No entry ") + AppMainTypeName + "." +
                                              AppMainMethodName);
    entry();
}

void MainLauncher::ScreenOrientationSetting() {}
