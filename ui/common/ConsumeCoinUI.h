#pragma once
// The coin-spend text: shows at a root UI point, drifts 120 units up or down while fading out, and closes when
// its time is over (a global-timer entry, removed if the window closes first).
#include <any>
#include <memory>
#include <string>

#include "UI/RW201_consumeCoinAni.h"
#include "framework/timer/TimerInfo.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "ui/common/ConsumeCoinData.h"
#include "ui/window/BaseUI.h"

class ConsumeCoinUICtrl;

class ConsumeCoinUI : public BaseUI {
public:
    static constexpr float DriftDistance = 120;

    ConsumeCoinUICtrl* ctrl = nullptr;
    UI::RW201_consumeCoinAni::text_consumeCoin* ui = nullptr;

    void SetTextContent(const std::string& content);
    void SetTextColor(engine::Color color);
    void SetFontSize(int32_t size);
    void PlayAni(engine::Vector2 startPos, TextAniType aniType, float duration);
    void PlayMoveAni(engine::Vector2 start, engine::Vector2 end, float duration);

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any&) override {}
    void OnOpen(const std::any& args) override;
    void OnClose() override;
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}

private:
    toolkit::GTextField* text() const { return ui ? ui->text_coin : nullptr; }
    std::shared_ptr<TimerInfo> closeTimer;
};
