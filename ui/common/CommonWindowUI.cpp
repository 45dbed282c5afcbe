/*
 * Turns a CommonWindowData into a filled dialog. OnOpenBefore applies the data, using the setters
 * for the texts and the layout and BtnData for the action buttons, and runs openCb last, so that
 * callback can override anything set before it. The accessors test each pointer because a failed
 * cast in OnBind leaves ui null.
 */
#include "ui/common/CommonWindowUI.h"

#include <memory>

#include "framework/log/LogUtil.h"
#include "ui/common/CommonWindowData.h"
#include "ui/common/CommonWindowUICtrl.h"

void CommonWindowUI::Construct() {
    uiName = "CommonWindowUI";
    ctrl = dynamic_cast<CommonWindowUICtrl*>(baseUICtrl);
}

void CommonWindowUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW304_commonWindow";
    info.assetName = "com_commonWindow";
    info.layerType = Layer;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
    info.isNeedUIAnimation = true;
}

void CommonWindowUI::OnBind() {
    ui = dynamic_cast<UI::RW304_commonWindow::com_commonWindow*>(baseUI.get());
}

std::string CommonWindowUI::windowTitle() const {
    return ui && ui->text_title ? ui->text_title->text() : std::string();
}

void CommonWindowUI::SetWindowTitle(const std::string& value) {
    if (ui && ui->text_title)
        ui->text_title->SetText(value);
}

std::string CommonWindowUI::content() const {
    return ui && ui->text_content ? ui->text_content->text() : std::string();
}

void CommonWindowUI::SetContent(const std::string& value) {
    if (ui && ui->text_content)
        ui->text_content->SetText(value);
}

bool CommonWindowUI::isShowClose() const {
    return ui && ui->btn_close && ui->btn_close->visible();
}

void CommonWindowUI::SetIsShowClose(bool value) {
    if (ui && ui->btn_close)
        ui->btn_close->SetVisible(value);
}

// Page 1 of cont_layout is the two-button layout and page 0 the other one, so the answer comes
// from the selected page and not from the negative button itself.
bool CommonWindowUI::isShowCancel() const {
    return ui && ui->cont_layout && ui->cont_layout->selectedIndex() == 1;
}

void CommonWindowUI::SetIsShowCancel(bool value) {
    if (ui && ui->cont_layout)
        ui->cont_layout->SetSelectedIndex(value ? 1 : 0);
}

// Reads the small button only. SetConfirmTitle writes both, so the two agree unless one of them
// was titled directly.
std::string CommonWindowUI::confirmTitle() const {
    return ui && ui->btn_positiveSmall ? ui->btn_positiveSmall->title() : std::string();
}

void CommonWindowUI::SetConfirmTitle(const std::string& value) {
    if (!ui)
        return;
    // Both positive buttons get the title, so it holds whichever layout page is selected now or
    // later.
    if (ui->btn_positiveSmall)
        ui->btn_positiveSmall->SetTitle(value);
    if (ui->btn_positiveLarge)
        ui->btn_positiveLarge->SetTitle(value);
}

std::string CommonWindowUI::cancelTitle() const {
    return ui && ui->btn_negative ? ui->btn_negative->title() : std::string();
}

void CommonWindowUI::SetCancelTitle(const std::string& value) {
    if (ui && ui->btn_negative)
        ui->btn_negative->SetTitle(value);
}

void CommonWindowUI::OnOpenBefore(const std::any& args) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, and it
    // needs exactly this shared_ptr type. A mismatch or a null pointer returns before any widget
    // is changed or any click handler is added.
    const auto* held = std::any_cast<std::shared_ptr<CommonWindowData>>(&args);
    if (!held || !*held) {
        LogUtil::LogError("[CommonWindowUI]The open argument is not a CommonWindowData");
        return;
    }
    const CommonWindowData& data = **held;
    SetIsShowCancel(data.negativeBtnData != nullptr);
    SetWindowTitle(data.title);
    SetContent(data.content);
    SetIsShowClose(data.isShowClose);
    // Without positiveBtnData both positive buttons keep the title they have and gain no click
    // action here.
    if (ui && data.positiveBtnData) {
        data.positiveBtnData->ApplyTo(ctrl, ui->btn_positiveSmall);
        data.positiveBtnData->ApplyTo(ctrl, ui->btn_positiveLarge);
    }
    if (ui && data.negativeBtnData)
        data.negativeBtnData->ApplyTo(ctrl, ui->btn_negative);
    if (ui && ui->btn_close) {
        // The handler copies the controller pointer and not the window, so it is the controller
        // that must outlive it.
        ui->btn_close->onClick.Add([owner = ctrl](toolkit::EventContext&) {
            if (owner)
                owner->CloseUI({});
        });
    }
    if (data.openCb && ctrl)
        data.openCb(*ctrl);
}

void CommonWindowUI::EnableClick(bool val) {
    if (!ui)
        return;
    // The casts give the list one element type. A missing button stays null through its cast and
    // is skipped in the loop.
    for (toolkit::GObject* btn :
         {static_cast<toolkit::GObject*>(ui->btn_close), static_cast<toolkit::GObject*>(ui->btn_negative),
          static_cast<toolkit::GObject*>(ui->btn_positiveLarge),
          static_cast<toolkit::GObject*>(ui->btn_positiveSmall)}) {
        if (btn)
            btn->SetTouchable(val);
    }
}
