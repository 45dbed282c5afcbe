#include "framework/app/AppRegister.h"

#include "server/WSNetMgr.h"
#include "services/bundle/AssetBundleMgr.h"
#include "services/res/ResMgr.h"
#include "ui/mgr/UIMgr.h"

const std::vector<AppRegister::RegisterStep>& AppRegister::CustomRegisterSteps() {
    static const std::vector<RegisterStep> steps = {
        {"RegisterPermanentAssets", &AppRegister::RegisterPermanentAssets},
        {"RegisterStaticAssetBundle", &AppRegister::RegisterStaticAssetBundle},
        {"RegisterFont", &AppRegister::RegisterFont},
        {"RegisterProtoLogIgnore", &AppRegister::RegisterProtoLogIgnore},
    };
    return steps;
}

void AppRegister::Register() {
    CustomRegister();
}

void AppRegister::RegisterCustomCommonPackage() {}

// The UI toolkit's bitmap-font, image, text and blur-filter shaders and the skeletal-animation runtime's two grab
// blend-mode shaders.
void AppRegister::RegisterPermanentAssets() {
    AssetTypeDict assets;
    for (const char* path : {"Shader/UI/BitmapFont", "Shader/UI/Image", "Shader/UI/Text", "Shader/UI/BlurFilter",
                             "Shader/Skeleton/GrabWorld", "Shader/Skeleton/GrabUI"})
        assets.try_emplace(path, UAssetType::Shader);
    ResMgr::Instance().SetPermanentAssets(assets);
}

// The permanent bundles, never unloaded by reference counting.
void AppRegister::RegisterStaticAssetBundle() {
    AssetBundleMgr& bundles = AssetBundleMgr::Instance();
    for (const char* name : {"atlas/common.bytes", "shared/staticshared.bytes", "shared/spinelibshared.bytes"})
        bundles.AddStaticAssetBundle(name);
}

void AppRegister::RegisterFont() {
    if (UIMgr* ui = UIMgr::Instance())
        ui->RegisterFont("Baloo", {"ArialMT", "Carter One", "Oduda Bold", "FZCuYuan-M03S", "CooperBlackStd"});
}

// The heartbeat goes every few seconds; it is kept out of the message log.
void AppRegister::RegisterProtoLogIgnore() {
    WSNetMgr::Instance().RegisterC2SProtoLogIgnore("C2S_heartbeat");
    WSNetMgr::Instance().RegisterS2CProtoLogIgnore("S2C_heartbeat");
}

void AppRegister::CustomRegister() {
    for (const RegisterStep& step : CustomRegisterSteps()) {
        if (step.run)
            step.run();
    }
}
