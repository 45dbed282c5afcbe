#pragma once
// The account data that the Android side's sign-in and mobile-number check hand back: a successful sign-in
// fills the player's personal record and sends it to the game server, then announces
// CtrlMsg.BindLoginTokenFinish (19005); a confirmed number does the same with CtrlMsg.BindMobileFinish (19006).
// A failed or unreadable sign-in changes, sends and announces nothing, so the server's record keeps its names.
#include <any>
#include <memory>
#include <utility>
#include <vector>

#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/module/BaseCtrl.h"

class InfoModel;
struct Personal;

class ChannelMsg_CommonCtrl : public BaseCtrl {
public:
    std::shared_ptr<InfoModel> infoModel;

    // Sends the current personal record as "C2S_set_personal".
    void RequsetC2S_set_personal();

    void OnInit() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    // The info's personal record, made when the info has none yet; null without the model.
    Personal* PersonalRecord();

    void LoginBindToken(const std::any& param);
    void BindMobile(const std::any& param);
    void PlayVedio(const std::any& param);
    void OnShareSuccess(const std::any& param);
};
