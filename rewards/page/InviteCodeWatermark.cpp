/*
 * Labels the screen with the invite code, first alone and then, at a game start, with the version
 * behind it. OnGameStart builds the whole text anew, so repeated starts do not add the version
 * twice.
 */
#include "rewards/page/InviteCodeWatermark.h"

#include <memory>
#include <string>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/msg/CtrlMsg.h"
#include "rewards/ctrl/RwGlobalCtrl.h"

namespace {
std::string InviteCode() {
    const RwGlobalCtrl* ctrl = RwGlobalCtrl::instance();
    return ctrl ? ctrl->inviteCode() : std::string();
}
}  // namespace

void InviteCodeWatermark::Start() {
    Show(InviteCode());
    m_listener =
        CtrlDispatcher::OnEvent::Lambda(this, [self = engine::Ref<InviteCodeWatermark>(this)](const std::any& p) {
            if (InviteCodeWatermark* live = self.Get())
                live->OnGameStart(p);
        });
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Game_Start, m_listener);
}

void InviteCodeWatermark::OnDestroy() {
    if (m_listener)
        CtrlDispatcher::Instance().RemoveListener(CtrlMsg::Game_Start, m_listener);
}

void InviteCodeWatermark::OnGameStart(const std::any&) {
    // Read again instead of kept from Start, so a code that has changed since is shown.
    std::string text = InviteCode();
    if (const std::shared_ptr<BaseChannel> channel = Channel::Current) {
        // Code AB12, version name 1.3 and version code 7 give AB12_1.3_v7, and AB12_1.3_v7_test in
        // debug. Without a channel the code stands alone.
        text += "_" + channel->ver() + "_v" + std::to_string(channel->ver_code());
        if (channel->debug())
            text += "_test";
    }
    Show(text);
}

void InviteCodeWatermark::Show(const std::string& text) {
    if (canvas::Text* label = inviteCodeText.Get())
        label->SetText(text);
}
