#pragma once
// The controller of the privacy notice window, which it never shows: its open and close steps do nothing. At the
// first game start it only records, in the preference isPopPrivacy, that the notice was presented.
#include <any>
#include <memory>

#include "rewards/privacy/PrivacyNoticeModel.h"
#include "ui/window/BaseUICtrl.h"

class PrivacyNoticeUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<PrivacyNoticeModel> model;

    void OpenUI(const std::any&) override {}
    void CloseUI(const std::any&) override {}
    // While isPopPrivacy is false: the open step, then isPopPrivacy := true.
    void OnStartStart(const std::any& args);
    // Takes the model.
    void OnInit() override;

protected:
    void DeclareListeners(Listeners& on) override;
};
