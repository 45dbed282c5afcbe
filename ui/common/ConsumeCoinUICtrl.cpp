/*
 * Stores the request in mData before opening, because the window's OnOpen comes back to
 * UpdateUIBeforeOpen, which takes the text, colour and motion from there.
 */
#include "ui/common/ConsumeCoinUICtrl.h"

void ConsumeCoinUICtrl::OpenUI(const std::any& args) {
    const auto* data = std::any_cast<std::shared_ptr<ConsumeCoinData>>(&args);
    mData = data ? *data : nullptr;
    HeldUICtrl::OpenUI(args);
}

void ConsumeCoinUICtrl::UpdateUIBeforeOpen() {
    if (!ui || !mData)
        return;
    ui->SetTextContent(mData->content);
    ui->SetTextColor(mData->color);
    ui->PlayAni({mData->uiPos.x, mData->uiPos.y}, mData->aniType, mData->duration);
    ui->SetFontSize(mData->fontSize);
}
