#pragma once
// The congratulation window: reward picture, amount with its currency icon, up to two action buttons and a
// close button, masked, on the Animation layer. It opens with the package's own transition (buttons inert
// while it plays) and closes with the window manager's scale-down.
#include <any>
#include <string>

#include "UI/RW203_congratulation.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "ui/common/CommonCongratulateData.h"
#include "ui/window/BaseUI.h"

class CommonCongratulationUICtrl;

class CommonCongratulationUI : public BaseUI {
public:
    toolkit::GLoader* gld_reward = nullptr;
    toolkit::GLoader* gld_icon = nullptr;
    toolkit::GTextField* text_reward = nullptr;
    // Left unbound: the title authored in the package shows.
    toolkit::GTextField* text_title = nullptr;
    toolkit::GButton* btn_first = nullptr;
    toolkit::GButton* btn_second = nullptr;
    toolkit::GButton* btn_close = nullptr;
    toolkit::Transition* tra_open = nullptr;
    CommonCongratulationUICtrl* ctrl = nullptr;
    UI::RW203_congratulation::com_congratulation* ui = nullptr;

    void InitUICom(const CommonCongratulateData& data);
    void InitBtn(toolkit::GButton* btn, const CommonCongratulateData::Btn& data);
    void InitOpenTransition();
    void Play();
    void EnableClick(bool val);
    // The root UI position of the reward picture; none without it.
    bool GetChestPos(engine::Vector2& pos) const;
    void SetRewardUrl(const std::string& val);
    void SetRewardText(const std::string& reward);
    void SetRewardColor(engine::Color color);
    void SetIconUrl(const std::string& url);
    void SetTitleText(const std::string& val);

protected:
    // Sets uiName and takes the owning controller.
    void Construct() override;
    void SetUIInfo(UIInfo& info) override;
    void OnInit() override {}
    void OnBind() override;
    void OnOpenBefore(const std::any& args) override;
    void OnOpen(const std::any&) override { Play(); }
    void OnClose() override;
    void OnHide() override {}
    void OnDisplay(const std::any&) override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

// Caches the widgets of the component after binding.
class CommonCongratulationUIRealize : public CommonCongratulationUI {
public:
protected:
    void OnBind() override;
};
