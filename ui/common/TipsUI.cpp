/*
 * Shows a string argument as a toast and ties its closing to the end of the rise. TipsUIRealize
 * supplies the text field and the transition; in a plain TipsUI both stay null and SetTipsContent
 * returns at once.
 */
#include "ui/common/TipsUI.h"

#include <memory>

#include "ui/common/TipsUICtrl.h"

void TipsUI::Construct() {
    uiName = "TipsUI";
    ctrl = dynamic_cast<TipsUICtrl*>(baseUICtrl);
}

void TipsUI::SetUIInfo(UIInfo& info) {
    info.packageName = "C505_tips";
    info.assetName = "com_tips";
    info.layerType = UILayerType::Highest;
}

void TipsUI::OnBind() {
    ui = dynamic_cast<UI::C505_tips::com_tips*>(baseUI.get());
}

void TipsUI::OnOpen(const std::any& args) {
    // The argument must hold exactly a std::string; anything else, a const char* included, gives
    // an empty text that still rises and closes.
    const auto* text = std::any_cast<std::string>(&args);
    SetTipsContent(text ? *text : std::string());
}

void TipsUI::SetTipsContent(const std::string& content) {
    if (!text_content)
        return;
    text_content->SetText(content);
    if (!tra_rise)
        return;
    // The end of an earlier toast's rise must not close a later toast.
    std::weak_ptr<BaseUI> self = weak_from_this();
    tra_rise->Play([self, owner = ctrl] {
        const auto ui = self.lock();
        if (ui && !ui->isClose && owner)
            owner->CloseUI({});
    });
}

void TipsUIRealize::OnBind() {
    TipsUI::OnBind();
    if (ui && ui->com_tipContent) {
        text_content = ui->com_tipContent->text_content;
        tra_rise = ui->com_tipContent->tra_rise;
    }
}
