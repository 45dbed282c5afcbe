/*
 * Sets the build's mode switches, later copies version facts, and derives the frame time step.
 */
#include "framework/app/AppConst.h"

#include "platform/engine/Application.h"
#include "services/version/VersionMgr.h"

std::string AppConst::PackageVersion() {
    return engine::Application::version();
}

void AppConst::Init() {
    IsDevelopMode = true;
    IsHotUpdateMode = false;
    IsDebugMode = true;
}

// ProjectApplication::Enable calls this after GlobalMgr::StartUp; on a first start the three
// fields hold their built-in values until then.
void AppConst::AfterInit() {
    VersionMgr& version = VersionMgr::Instance();
    IsReleaseApp = version.IsRelease();
    ChannelType = version.ChannelType();
    AppVersions = version.AppVersions();
}

void AppConst::UpdateFrameRate() {
    // A target of 60 gives about 0.0167.
    FrameRateTimestep = 1.0f / static_cast<float>(engine::Application::targetFrameRate());
}
