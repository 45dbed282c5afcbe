#pragma once
// The holder of the installed channel. Start-up installs one channel, once, before any manager is
// registered; the program reaches the native bridge through Current.
#include <memory>
#include <string>

#include "channel/BaseChannel.h"
#include "platform/engine/GameObject.h"
#include "services/version/ChannelType.h"

class Channel {
public:
    // The installed channel; empty before Init and after Dispose.
    static inline std::shared_ptr<BaseChannel> Current;
    // LocalDebug when the channel reports a debug build, otherwise NetRelease.
    static inline ChannelType CurrType = ChannelType::LocalDebug;
    // The persistent "[Channel]" object (also AppObjConst::ChannelGo).
    static inline engine::Ref<engine::GameObject> ChannelRoot;

    // Empties the current channel; creates "[Channel]", keeps it across scene loads; installs the channel
    // and initialises it with that object; then the channel type, the log viewer's gesture and the constants
    // that follow from the channel. Without a channel it logs "basePanel is null" and stops there.
    static void Init(std::shared_ptr<BaseChannel> basePanel);
    // Current becomes empty; the "[Channel]" object stays.
    static void Dispose();

    static void SetCurrChannelType();
    // The log viewer opens with 10 circles on a debug channel and 50 otherwise.
    static void InitChannelSetting();
    // AppInfoConst::ChannelType = CurrType; AppConst::IsDebugVersion = the channel's debug flag.
    static void SetAppConst();

    // These need an installed channel: runtime::NullReferenceException otherwise.
    static std::string GetChannelDesc();
    static AndroidChannelCBApi* GetCBApi();
    static ChannelType GetChannelType() { return CurrType; }
    static ChannelType GetChannelId() { return CurrType; }

private:
    static BaseChannel& Require();
};
