#include "ui/common/ConsumeCoinUICtrl.h"

namespace {
using OnEvent = UICtrlDispatcher::OnEvent;
}

void ConsumeCoinUICtrl::OpenUI(const std::any& args) {
    const auto* data = std::any_cast<std::shared_ptr<ConsumeCoinData>>(&args);
    mData = data ? *data : nullptr;
    OpenHeldUI<ConsumeCoinUI>(ui, args);
}

void ConsumeCoinUICtrl::UpdateUIBeforeOpen() {
    if (!ui || !mData)
        return;
    ui->SetTextContent(mData->content);
    ui->SetTextColor(mData->color);
    ui->PlayAni({mData->uiPos.x, mData->uiPos.y}, mData->aniType, mData->duration);
    ui->SetFontSize(mData->fontSize);
}

void ConsumeCoinUICtrl::AddListener() {
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_ConsumeCoinUI_Open, OnEvent::Bind<&ConsumeCoinUICtrl::OpenUI>(this));
    uiCtrlDispatcher->AddListener(UICtrlMsg::RW_ConsumeCoinUI_Close, OnEvent::Bind<&ConsumeCoinUICtrl::CloseUI>(this));
}

void ConsumeCoinUICtrl::RemoveListener() {
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_ConsumeCoinUI_Open, OnEvent::Bind<&ConsumeCoinUICtrl::OpenUI>(this));
    uiCtrlDispatcher->RemoveListener(UICtrlMsg::RW_ConsumeCoinUI_Close,
                                     OnEvent::Bind<&ConsumeCoinUICtrl::CloseUI>(this));
}
