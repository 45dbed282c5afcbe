/*
 * Installs one channel and derives the global settings from it. Init replaces the old channel,
 * creates its object, initialises the channel and then publishes its debug flag; the accessors go
 * through Require, which throws when nothing is installed.
 */
#include "channel/Channel.h"

#include <utility>

#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/launcher/EngineLauncher.h"
#include "platform/engine/Debug.h"
#include "platform/native/LogsViewerReporter.h"
#include "platform/runtime/Exceptions.h"
#include "services/version/AppInfoConst.h"

void Channel::Init(std::shared_ptr<BaseChannel> basePanel) {
    Dispose();
    engine::GameObject* root = engine::GameObject::Create(AppObjConst::Channel);
    engine::DontDestroyOnLoad(root);
    AppObjConst::ChannelGo = root;
    ChannelRoot = root;
    Current = std::move(basePanel);
    if (!Current) {
        // Every step behind this one reads the channel.
        engine::Debug::LogError("basePanel is null");
        // The new root object is already published at this point, while CurrType and the constants
        // keep their earlier values.
        return;
    }
    Current->Init(root);
    // Has to come before the next two steps, since both read CurrType.
    SetCurrChannelType();
    InitChannelSetting();
    SetAppConst();
}

void Channel::Dispose() {
    // Gives up this holder's share only; a channel that is also held elsewhere lives on.
    Current.reset();
}

void Channel::SetCurrChannelType() {
    CurrType = Require().debug() ? ChannelType::LocalDebug : ChannelType::NetRelease;
}

void Channel::InitChannelSetting() {
    native::LogsViewerReporter* reporter = EngineLauncher::Reporter.Get();
    if (!reporter)
        return;
    reporter->numOfCircleToShow =
        CurrType == ChannelType::LocalDebug ? AppConst::LogsViewerShowNum_Debug : AppConst::LogsViewerShowNum_Release;
}

void Channel::SetAppConst() {
    AppInfoConst::ChannelType = CurrType;
    AppConst::IsDebugVersion = Require().debug();
}

std::string Channel::GetChannelDesc() {
    return Require().channelDesc;
}

AndroidChannelCBApi* Channel::GetCBApi() {
    return Require().GetCBApi();
}

BaseChannel& Channel::Require() {
    if (!Current)
        throw runtime::NullReferenceException("[Channel]No channel is installed");
    return *Current;
}
