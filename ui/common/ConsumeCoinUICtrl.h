#pragma once
// The controller of the coin-spend text: one text at a time. Every open request replaces the data; one that
// arrives while a text shows is otherwise dropped.
#include <any>
#include <memory>

#include "ui/common/ConsumeCoinUI.h"
#include "ui/window/HeldUICtrl.h"

class ConsumeCoinUICtrl
    : public HeldUICtrl<ConsumeCoinUI, UICtrlMsg::RW_ConsumeCoinUI_Open, UICtrlMsg::RW_ConsumeCoinUI_Close> {
public:
    std::shared_ptr<ConsumeCoinData> mData;

    void OpenUI(const std::any& args) override;
    // Fills and starts the text on screen from mData; nothing without data.
    void UpdateUIBeforeOpen();
    void OnS2CXXXResp(const std::any&) {}
};
