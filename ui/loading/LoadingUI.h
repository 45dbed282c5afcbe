#pragma once
// The loading bar window ("CS608_loading" / "com_loading" on the Loading layer): a bar that glides to each new
// percentage and, in a local-debug build, the marker "IsTestServer".
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/window/BaseUI.h"

namespace UI::CS608_loading {
class com_loading;
class pb_bar;
}  // namespace UI::CS608_loading

class LoadingUICtrl;

class LoadingUI : public BaseUI {
public:
    LoadingUICtrl* ctrl() const;
    std::shared_ptr<UI::CS608_loading::com_loading> ui;
    toolkit::GTextField* text_severStatus = nullptr;
    UI::CS608_loading::pb_bar* pb_loading = nullptr;

    void SetSeverStatus();
    // Tweens the bar from where it stands to `value` over `duration` seconds, then calls `callback` if given.
    // Without a bar nothing happens and the callback is never called.
    void SetLoadingValue(int32_t value, float duration, std::function<void()> callback);

protected:
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any&) override {}
    void OnClose() override {}
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
