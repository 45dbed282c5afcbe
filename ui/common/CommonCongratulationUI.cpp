/*
 * Fills the congratulation window from its open argument, plays the opening transition and shuts
 * the buttons off around it. The binding step caches the widget pointers first, since the filling
 * and playing steps work through them. A widget that was not bound stays null and is skipped, so a
 * package without it still opens. Touch on the three buttons is switched in one place, off while
 * the transition runs and again on closing.
 */
#include "ui/common/CommonCongratulationUI.h"

#include <memory>

#include "framework/log/LogUtil.h"
#include "services/audio/AudioMgr.h"
#include "ui/common/CommonCongratulationUICtrl.h"
#include "ui/extensions/FguiExtension.h"

void CommonCongratulationUI::Construct() {
    uiName = "CommonCongratulationUI";
    ctrl = dynamic_cast<CommonCongratulationUICtrl*>(baseUICtrl);
}

void CommonCongratulationUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW203_congratulation";
    info.assetName = "com_congratulation";
    info.layerType = UILayerType::Animation;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
    info.isNeedUIAnimation = false;
}

void CommonCongratulationUI::OnBind() {
    ui = dynamic_cast<UI::RW203_congratulation::com_congratulation*>(baseUI.get());
}

void CommonCongratulationUI::OnOpenBefore(const std::any& args) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The held type
    // must match exactly: a bare CommonCongratulateData or a shared_ptr to const is refused too.
    const auto* held = std::any_cast<std::shared_ptr<CommonCongratulateData>>(&args);
    if (!held || !*held) {
        LogUtil::LogError("[CommonCongratulationUI]The open argument is not a CommonCongratulateData");
        return;
    }
    const CommonCongratulateData& data = **held;
    InitUICom(data);
    SetRewardUrl(data.rewardUrl);
    if (text_reward) {
        text_reward->SetText(data.rewardNumber);
        text_reward->color = data.textColor;
    }
    SetIconUrl(data.iconUrl);
    SetTitleText(data.title);
    if (AudioMgr* audio = AudioMgr::Instance())
        audio->PlayDynamicEffect(data.sfxName, 0);
    // Runs last, so nothing set above can overwrite what the callback changes.
    if (data.openCb && ctrl)
        data.openCb(*ctrl);
}

void CommonCongratulationUI::InitUICom(const CommonCongratulateData& data) {
    InitBtn(btn_first, data.firstBtnData);
    InitBtn(btn_second, data.secondBtnData);
    InitBtn(btn_close, data.closeBtnData);
    if (tra_open)
        InitOpenTransition();
}

void CommonCongratulationUI::InitBtn(toolkit::GButton* btn, const CommonCongratulateData::Btn& data) {
    if (!btn)
        return;
    // Visibility is set both ways, so a button without data, the close button included, is hidden
    // and one with data is shown again.
    btn->SetVisible(data != nullptr);
    if (data)
        data->ApplyTo(ctrl, btn);
}

void CommonCongratulationUI::InitOpenTransition() {
    tra_open->SetInvalidateBatchingEveryFrame(true);
}

// Without a transition the buttons keep their touch state, because no completion would come to
// turn them on again.
void CommonCongratulationUI::Play() {
    if (!tra_open)
        return;
    EnableClick(false);
    // The completion holds a raw pointer to the window, so the weak pointer is tested first:
    // isClose is read only while the object still exists. A window that is already closing keeps
    // its buttons off.
    std::weak_ptr<BaseUI> self = weak_from_this();
    tra_open->Play([self, this] {
        if (self.lock() && !isClose)
            EnableClick(true);
    });
}

void CommonCongratulationUI::OnClose() {
    // SetUIInfo turned this off so that only the package's transition plays on opening; the
    // closing scale-down needs it on.
    uiInfo.isNeedUIAnimation = true;
    // Stopped without its completion, so the buttons stay inert while the window scales down.
    if (tra_open)
        tra_open->Stop();
    EnableClick(false);
}

void CommonCongratulationUI::EnableClick(bool val) {
    for (toolkit::GButton* btn : {btn_close, btn_first, btn_second}) {
        if (btn)
            btn->SetTouchable(val);
    }
}

// Drops the z part of the position; on false, pos is left untouched.
bool CommonCongratulationUI::GetChestPos(engine::Vector2& pos) const {
    if (!gld_reward)
        return false;
    const engine::Vector3 p = FguiExtension::GetUIPos(gld_reward);
    pos = {p.x, p.y};
    return true;
}

// An empty URL keeps the picture already set rather than clearing it.
void CommonCongratulationUI::SetRewardUrl(const std::string& val) {
    if (gld_reward && !val.empty())
        gld_reward->SetUrl(val);
}

void CommonCongratulationUI::SetRewardText(const std::string& reward) {
    if (text_reward)
        text_reward->SetText(reward);
}

void CommonCongratulationUI::SetRewardColor(engine::Color color) {
    if (text_reward)
        text_reward->color = color;
}

void CommonCongratulationUI::SetIconUrl(const std::string& url) {
    if (gld_icon && !url.empty())
        gld_icon->SetUrl(url);
}

void CommonCongratulationUI::SetTitleText(const std::string& val) {
    if (text_title && !val.empty())
        text_title->SetText(val);
}

// The base call comes first because it sets ui, which stays null when the component is of another
// class. The icon and the amount sit in the nested text_content, so they are missing together.
void CommonCongratulationUIRealize::OnBind() {
    CommonCongratulationUI::OnBind();
    if (!ui)
        return;
    gld_reward = ui->gld_reward;
    if (ui->text_content) {
        gld_icon = ui->text_content->gld_icon;
        text_reward = ui->text_content->text_coin;
    }
    btn_first = ui->btn_first;
    btn_second = ui->btn_second;
    btn_close = ui->btn_close;
    tra_open = ui->tra_open;
}
