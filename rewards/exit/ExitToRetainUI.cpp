/*
 * Fills and wires the window's two pages. OnBind takes the widget pointers out of the bound view;
 * ShowRisk and ShowWithoutRisk then write into them, so they have an effect only after a
 * successful bind. Widgets are checked before use, so a view that lacks one part still shows the
 * rest.
 */
#include "rewards/exit/ExitToRetainUI.h"

#include "platform/engine/Application.h"
#include "platform/runtime/Format.h"
#include "rewards/exit/ExitToRetainModel.h"
#include "rewards/exit/ExitToRetainUICtrl.h"

namespace {

// The earn handler keeps the raw controller pointer, so the controller must outlive the buttons.
void Bind(toolkit::GButton* earn, toolkit::GButton* quit, ExitToRetainUICtrl* ctrl) {
    if (earn) {
        earn->onClick.Add([ctrl](toolkit::EventContext&) {
            if (ctrl)
                ctrl->CloseUI({});
        });
    }
    // The engine's quit starts the application's quit sequence.
    if (quit)
        quit->onClick.Add([](toolkit::EventContext&) { engine::Application::Quit(); });
}

}  // namespace

void ExitToRetainUI::Construct() {
    uiName = "ExitToRetainUI";
    // With a controller of another type the cast gives null: model stays empty and the earn
    // buttons do nothing.
    ctrl = dynamic_cast<ExitToRetainUICtrl*>(baseUICtrl);
    if (ctrl)
        model = ctrl->model;
}

void ExitToRetainUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW509_exitToRetain";
    info.assetName = "com_retain";
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isNeedUIAnimation = true;
    info.isClosetWorldRaycast = true;
}

void ExitToRetainUI::OnBind() {
    // A view of another type ends the binding here; widgets not bound before stay null.
    ui = dynamic_cast<UI::RW509_exitToRetain::com_retain*>(baseUI.get());
    if (!ui)
        return;
    mRiskController = ui->cont_risk;
    mRiskUI = ui->com_have_risk;
    mWithoutRiskUI = ui->com_without_risk;
    if (mRiskUI) {
        mDollarPb = mRiskUI->pb_dollar;
        Bind(mRiskUI->btn_earn, mRiskUI->btn_quit, ctrl);
    }
    if (mWithoutRiskUI)
        Bind(mWithoutRiskUI->btn_earn, mWithoutRiskUI->btn_quit, ctrl);
}

void ExitToRetainUI::ShowRisk(double dollars) {
    if (mRiskController)
        mRiskController->SetSelectedIndex(0);
    if (mDollarPb && mDollarPb->text_coin)
        mDollarPb->text_coin->SetText(runtime::ToString(dollars));
    if (mRiskUI && mRiskUI->text_hint)
        mRiskUI->text_hint->SetText(
            runtime::Format("You haven' t redeemed ${0}.\nPlay more and earn more coins!", dollars));
    // Only the bar needs the model; without it the texts above are still set.
    if (mDollarPb && model)
        mDollarPb->TweenValue(model->CalcDollarPercent(dollars), BarTweenSeconds);
}

void ExitToRetainUI::ShowWithoutRisk() {
    if (mRiskController)
        mRiskController->SetSelectedIndex(1);
}
