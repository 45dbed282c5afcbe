/*
 * Builds the platform root and component and publishes their handles; FApplication::Enable runs
 * Init on first start and on restart.
 */
#include "framework/app/PlatformOS.h"

#include "framework/app/AppObjConst.h"
#include "services/engine/PersistentObjectUtil.h"

void PlatformOS::Init() {
    Dispose();
    engine::GameObject* root = engine::GameObject::Create(AppObjConst::PlatformOS);
    PersistentObjectUtil::SetDontDestroyOnLoad(root);
    AppObjConst::PlatformOSGo = root;
    PlatformOSRoot = root;
    CurrType = PlatformOSType::Android;
    Current = root->AddComponent<AndroidPlatformOS>();
}

void PlatformOS::Dispose() {
    // CurrType and PlatformOSRoot keep their values until Init overwrites them.
    Current = nullptr;
}
