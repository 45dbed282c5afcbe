#include "services/prefs/PathUtil.h"

#include "framework/app/AppConst.h"
#include "platform/engine/Application.h"
#include "platform/engine/Paths.h"
#include "services/device/PlatformUtil.h"

std::string PathUtil::RawDataPath() {
    return engine::Paths::PersistentDataPath() + "/";
}

std::string PathUtil::ProjectPath() {
    return engine::Paths::DataPath() + "/";
}

std::string PathUtil::StreamingAssetsPath() {
    return engine::Paths::StreamingAssetsPath() + "/";
}

std::string PathUtil::FileProtoStreamingAssetsPath() {
    return "file:///" + StreamingAssetsPath();
}

std::string PathUtil::DataPath() {
    // Development mode is tested first, so it wins on every platform, the editor included.
    if (AppConst::IsDevelopMode)
        return StreamingAssetsPath();
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (engine::Application::isEditor() || engine::Application::isMobilePlatform() ||
        platform == engine::RuntimePlatform::WindowsPlayer || platform == engine::RuntimePlatform::OSXEditor)
        return RawDataPath();
    return {};
}

std::string PathUtil::PlatformSubDataPath() {
    return "www/" + PlatformUtil::PlatformName() + "/";
}

std::string PathUtil::PlatformDataPath() {
    return DataPath() + PlatformSubDataPath();
}

std::string PathUtil::FileProtoPlatformDataPath() {
    return "file:///" + PlatformDataPath();
}
