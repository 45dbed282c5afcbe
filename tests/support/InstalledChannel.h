#pragma once
// The simulated device as the Android side of the channel that start-up installs, for tests on an engine that
// runs as Android: the device is connected, the channel installed, the global timers made, and the channel manager
// initialised and started, as start-up leaves them. Tests read what the device received and script its answers.
//
//   support::InstalledChannel channel;              // on a running engine with the Android platform
//   channel.Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", false);
//   ChannelMgr::Instance().ShowRWVideoAd(callback, "LABEL");
//   channel.Device().CallsTo("glimwick_onEventParam");
#include <memory>

#include "channel/AndroidChannelCBApi.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "channel/DraventChannel.h"
#include "channel/ads/AdsConst.h"
#include "channel/ads/IntersitalCD.h"
#include "framework/app/AppObjConst.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/timer/TimerMgr.h"
#include "framework/timer/TimerUtil.h"
#include "platform/native/SimulatedDevice.h"

namespace support {

// The channel manager gone and its process-wide values as a new process has them.
inline void ResetChannelState() {
    if (ChannelMgr::HasInstance())
        ChannelMgr::Instance().Dispose();
    ChannelMgr::isShowBanner = false;
    ChannelMgr::mApi = nullptr;
    AdsConst::Video_AdId = "RewardVideo_fs_mediation";
    IntersitalCD::canShowInterstitial = 0;
}

class InstalledChannel {
public:
    InstalledChannel() {
        AndroidChannelCBApi::ApiPrefix = AppProjectInfo::SDKApiPrefix;
        device_ = native::SimulatedDevice::Connect({.apiPrefix = AppProjectInfo::SDKApiPrefix,
                                                    .packageName = AppProjectInfo::PackageName,
                                                    .callbackObject = AppObjConst::Channel});
        Channel::Init(std::make_shared<DraventChannel>());
        // The video readiness loop runs on the global timer.
        if (!TimerUtil::GlobalTimer())
            TimerMgr::Instance()->Init();
        ChannelMgr& mgr = ChannelMgr::Instance();
        mgr.Init();
        mgr.StartUp();
        device_->ClearCalls();
    }
    ~InstalledChannel() {
        Channel::Dispose();
        native::SimulatedDevice::Disconnect();
        ResetChannelState();
    }
    InstalledChannel(const InstalledChannel&) = delete;
    InstalledChannel& operator=(const InstalledChannel&) = delete;

    native::SimulatedDevice& Device() { return *device_; }

private:
    std::shared_ptr<native::SimulatedDevice> device_;
};

}  // namespace support
