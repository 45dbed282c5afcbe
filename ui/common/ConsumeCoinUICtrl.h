#pragma once
// The controller of the coin-spend text: one text at a time. Every open request replaces the data; one that
// arrives while a text shows is otherwise dropped.
#include <any>
#include <memory>

#include "ui/common/ConsumeCoinUI.h"
#include "ui/window/BaseUICtrl.h"

class ConsumeCoinUICtrl : public BaseUICtrl {
public:
    std::shared_ptr<ConsumeCoinUI> ui;
    std::shared_ptr<ConsumeCoinData> mData;

    void OpenUI(const std::any& args) override;
    void CloseUI(const std::any&) override { CloseHeldUI(ui); }
    // Fills and starts the text on screen from mData; nothing without data.
    void UpdateUIBeforeOpen();
    void OnInit() override {}
    void OnDispose() override {}
    void AddListener() override;
    void RemoveListener() override;
    void AddServerListener() override {}
    void RemoveServerListener() override {}
    void OnS2CXXXResp(const std::any&) {}
};
