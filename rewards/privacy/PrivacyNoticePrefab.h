#pragma once
// The engine-UI privacy dialog: a link to the privacy policy, a button that closes the dialog and one that records
// the player's agreement (isAgreePrivacy) and closes it. It wants no bottom banner.
#include "platform/canvas/Selectable.h"
#include "platform/engine/Object.h"
#include "rewards/page/BaseDialog.h"

class PrivacyNoticePrefab : public BaseDialog {
public:
    engine::Ref<canvas::Button> privacyPolicyBtn;
    engine::Ref<canvas::Button> leftBtn;
    engine::Ref<canvas::Button> rightBtn;

    // No banner, then the dialog's start (background and pop-in), then the buttons.
    void Start() override;

    // The policy address (AppCommonVOStatic::PrivacyPolicyLink) through the channel's openWebPage.
    static void OpenPrivacyPolicy();
};
