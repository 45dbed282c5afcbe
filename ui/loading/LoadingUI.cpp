#include "ui/loading/LoadingUI.h"

#include "UI/CS608_loading.h"
#include "channel/Channel.h"
#include "ui/loading/LoadingUICtrl.h"

LoadingUICtrl* LoadingUI::ctrl() const {
    return static_cast<LoadingUICtrl*>(baseUICtrl);
}

void LoadingUI::Construct() {
    uiName = "LoadingUI";
}

void LoadingUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS608_loading";
    info.assetName = "com_loading";
    info.layerType = UILayerType::Loading;
}

void LoadingUI::OnBind() {
    ui = std::dynamic_pointer_cast<UI::CS608_loading::com_loading>(baseUI);
}

void LoadingUI::SetSeverStatus() {
    if (!text_severStatus)
        return;
    text_severStatus->SetText(Channel::CurrType == ChannelType::LocalDebug ? "IsTestServer" : "");
}

void LoadingUI::SetLoadingValue(int32_t value, float duration, std::function<void()> callback) {
    if (!pb_loading)
        return;
    pb_loading->TweenValue(value, duration, [callback = std::move(callback)] {
        if (callback)
            callback();
    });
}
