/*
 * Wires the three buttons of the privacy dialog once its base has started. Agreement goes to the
 * preferences, closing to the base dialog, and the policy link to the platform channel.
 */
#include "rewards/privacy/PrivacyNoticePrefab.h"

#include <functional>

#include "channel/Channel.h"
#include "framework/log/LogUtil.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/preferences/PreferencesMgr.h"

namespace {

void OnClick(canvas::Button* button, PrivacyNoticePrefab* page, std::function<void(PrivacyNoticePrefab&)> action) {
    if (!button)
        return;
    // The listener holds an engine reference, not the raw pointer, and looks the page up at click
    // time, so a click after the page is destroyed does nothing.
    button->onClick.AddListener([dialog = engine::Ref<PrivacyNoticePrefab>(page), action = std::move(action)] {
        if (PrivacyNoticePrefab* notice = dialog.Get())
            action(*notice);
    });
}

}  // namespace

void PrivacyNoticePrefab::Start() {
    // Set before the base start, so that code already finds the flag false.
    isShowBannerAd = false;
    BaseDialog::Start();
    ShowBg();
    OnClick(privacyPolicyBtn.Get(), this, [](PrivacyNoticePrefab&) { OpenPrivacyPolicy(); });
    OnClick(leftBtn.Get(), this, [](PrivacyNoticePrefab& notice) { notice.OnCloseBtnClick(); });
    OnClick(rightBtn.Get(), this, [](PrivacyNoticePrefab& notice) {
        PreferencesMgr::Instance().SetIsAgreePrivacy(true);
        notice.OnCloseBtnClick();
    });
}

void PrivacyNoticePrefab::OpenPrivacyPolicy() {
    if (!Channel::Current) {
        LogUtil::LogWarning("[PrivacyNoticePrefab]No channel to open the privacy policy");
        return;
    }
    Channel::Current->openWebPage(AppCommonVOStatic::PrivacyPolicyLink);
}
