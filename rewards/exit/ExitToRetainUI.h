#pragma once
// The retention window shown before the game quits: with gifts on, the dollar value of the coins not redeemed yet
// and a bar towards $5 (page 0 of cont_risk); without, a plain keep-playing or quit choice (page 1). Each page's
// earn button closes the window and its quit button ends the application.
#include <any>
#include <memory>

#include "UI/RW509_exitToRetain.h"
#include "ui/window/BaseUI.h"

class ExitToRetainModel;
class ExitToRetainUICtrl;

class ExitToRetainUI : public BaseUI {
public:
    static constexpr float BarTweenSeconds = 1;

    ExitToRetainUICtrl* ctrl = nullptr;
    std::shared_ptr<ExitToRetainModel> model;
    UI::RW509_exitToRetain::com_retain* ui = nullptr;
    UI::RW509_exitToRetain::com_have_risk* mRiskUI = nullptr;
    UI::RW509_exitToRetain::com_without_risk* mWithoutRiskUI = nullptr;
    UI::RW509_exitToRetain::pb_dollar* mDollarPb = nullptr;
    toolkit::Controller* mRiskController = nullptr;

    // Page 0 with the dollar value in the bar's text and the hint, the bar tweening to its percent.
    void ShowRisk(double dollars);
    // Page 1.
    void ShowWithoutRisk();

protected:
    // Sets uiName and takes the controller and its model.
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
