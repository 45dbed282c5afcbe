/*
 * Carries account results from channel messages into the player's personal record and on to the
 * game server. OnInit fetches the info model, and both working handlers reach its record through
 * PersonalRecord. LoginBindToken and BindMobile write into that shared record, send the whole of
 * it through RequsetC2S_set_personal and then dispatch their finish message, so listeners run
 * after the send call. The rewarded-video and share messages are bound to handlers that do
 * nothing.
 */
#include "channel/account/ChannelMsg_CommonCtrl.h"

#include <exception>
#include <string>

#include "channel/Channel.h"
#include "channel/FirebaseUserInfo.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "server/info/InfoModel.h"
#include "server/proto/C2SProtos.h"
#include "services/serialize/SerializeUtil.h"

void ChannelMsg_CommonCtrl::OnInit() {
    infoModel = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
}

void ChannelMsg_CommonCtrl::DeclareListeners(Listeners& on) {
    on.Id<&ChannelMsg_CommonCtrl::LoginBindToken>(ChannelRawMsg::OnLoginBindToken);
    on.Id<&ChannelMsg_CommonCtrl::BindMobile>(ChannelRawMsg::OnAccountKitMobile);
    on.Id<&ChannelMsg_CommonCtrl::PlayVedio>(ChannelRawMsg::OnVideoAdRewarded);
    on.Id<&ChannelMsg_CommonCtrl::OnShareSuccess>(ChannelRawMsg::ShareSuccess);
}

Personal* ChannelMsg_CommonCtrl::PersonalRecord() {
    if (!infoModel) {
        LogUtil::LogWarning("[ChannelMsg_CommonCtrl]No player info model; the personal record is not changed");
        return nullptr;
    }
    std::shared_ptr<Personal>& personal = infoModel->infoData.personal;
    // The new record is stored in the model, so RequsetC2S_set_personal finds it later. The
    // returned pointer is borrowed; the model keeps ownership.
    if (!personal)
        personal = std::make_shared<Personal>();
    return personal.get();
}

// Only the outcome is logged: the result carries the account's tokens. The account's invitation and redeem
// members stay as the server sent them.
void ChannelMsg_CommonCtrl::LoginBindToken(const std::any& param) {
    const auto* json = std::any_cast<std::string>(&param);
    FirebaseUserInfo result;
    try {
        result = SerializeUtil::ToObject<FirebaseUserInfo>(json ? *json : std::string());
    } catch (const std::exception&) {
        LogUtil::LogError("[ChannelMsg_CommonCtrl]LoginBindToken: the sign-in result is not a sign-in record");
        return;
    }
    if (!result.isSuccess) {
        LogUtil::LogWarningFormat("[ChannelMsg_CommonCtrl]LoginBindToken: the sign-in failed type:{0} isSuccess:{1}",
                                  result.type, result.isSuccess);
        return;
    }
    // Asked for only after a successful sign-in, so a failed one does not leave an empty record in
    // the model.
    Personal* personal = PersonalRecord();
    if (!personal)
        return;
    LogUtil::LogFormat("[ChannelMsg_CommonCtrl]LoginBindToken type:{0} isSuccess:{1}", result.type, result.isSuccess);
    // Fields are copied even when empty, so an empty e-mail in the result replaces a stored one.
    personal->nick = result.nick;
    personal->icon = result.icon;
    personal->sex = result.sex;
    personal->mobile = result.mobile;
    personal->email = result.email;
    personal->firebase_token = result.firebase_token;
    // When a channel is installed, its own token takes the place of the one in the result.
    if (Channel::Current)
        personal->firebase_token = Channel::Current->getFirebaseToken();
    RequsetC2S_set_personal();
    ctrlDispatcher->Dispatch(CtrlMsg::BindLoginTokenFinish);
}

void ChannelMsg_CommonCtrl::BindMobile(const std::any& param) {
    const auto* mobile = std::any_cast<std::string>(&param);
    // An empty number is ignored, so it cannot erase the stored one.
    if (!mobile || mobile->empty())
        return;
    Personal* personal = PersonalRecord();
    if (!personal)
        return;
    personal->mobile = *mobile;
    RequsetC2S_set_personal();
    ctrlDispatcher->Dispatch(CtrlMsg::BindMobileFinish);
}

void ChannelMsg_CommonCtrl::PlayVedio(const std::any&) {}

void ChannelMsg_CommonCtrl::OnShareSuccess(const std::any&) {}

void ChannelMsg_CommonCtrl::RequsetC2S_set_personal() {
    if (!infoModel || !infoModel->infoData.personal) {
        LogUtil::LogWarning("[ChannelMsg_CommonCtrl]RequsetC2S_set_personal: no personal record to send");
        return;
    }
    C2S_set_personal msg;
    msg.SetData(*infoModel->infoData.personal);
    msg.Send();
}
