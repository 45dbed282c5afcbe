/*
 * Holds the three registration tables and turns their rows into live modules. Each table is a
 * static local, built on the first call and handed out by reference, so a factory changed through
 * SetFactory before the AutoRegister call decides what is made. An AutoRegister call walks its
 * table from top to bottom, skips rows without a factory, runs the others and passes each result
 * to ModuleMgr. The tables outlive a disposed registry, so the same calls can fill the next one.
 */
#include "framework/module/ModuleMgrRegister.h"

#include "channel/account/ChannelMsg_CommonCtrl.h"
#include "channel/ads/RWAdCtrl.h"
#include "channel/statistic/StatisticCtrl.h"
#include "debug/WaterMaskUICtrl.h"
#include "framework/module/ModuleMgr.h"
#include "framework/scene/CommonInitCtrl.h"
#include "framework/scene/MainModel.h"
#include "rewards/contact/ContactUsUICtrl.h"
#include "rewards/ctrl/RwGlobalCtrl.h"
#include "rewards/ctrl/RwUIToolCtrl.h"
#include "rewards/exit/ExitToRetainModel.h"
#include "rewards/exit/ExitToRetainUICtrl.h"
#include "rewards/privacy/PrivacyNoticeModel.h"
#include "rewards/privacy/PrivacyNoticeUICtrl.h"
#include "server/heartbeat/HeartBeatCtrl.h"
#include "server/info/InfoCtrl.h"
#include "server/info/InfoModel.h"
#include "server/info/RwLoginInfoCtrl.h"
#include "server/login/LoginCtrl.h"
#include "server/login/LoginModel.h"
#include "server/reconnect/ReconnectUICtrl.h"
#include "server/session/UserSessionCtrl.h"
#include "server/signin/LoginUICtrl.h"
#include "services/appupdate/UpdataUICtrl.h"
#include "ui/common/CommonCongratulationUICtrl.h"
#include "ui/common/CommonMaskUICtrl.h"
#include "ui/common/CommonWindowUICtrl.h"
#include "ui/common/ConsumeCoinUICtrl.h"
#include "ui/common/GameLoadingUICtrl.h"
#include "ui/common/TipsUICtrl.h"
#include "ui/loading/LoadingUICtrl.h"

namespace {

using Models = ModuleTable<BaseModel>;
using Ctrls = ModuleTable<BaseCtrl>;
using UICtrls = ModuleTable<BaseUICtrl>;

}  // namespace

// The name string is the key that GetModel looks up, and nothing checks it against the class in
// Of. Renaming one without the other still compiles, and lookups by the new name then fail with a
// log line.
ModuleTable<BaseModel>& ModuleMgrRegister::ModelTable() {
    // Rows without a factory leave no gap in the run: the first three are skipped, so InfoModel is
    // made first, then LoginModel, then, past DailyTaskModel, ExitToRetainModel. Giving
    // RandomChestModel a factory would put it ahead of InfoModel.
    static Models table({
        Models::Pending("LongTermRewardModel"),
        Models::Pending("RandomChestModel"),
        Models::Pending("SuperEliminationModel"),
        Models::Of<InfoModel>("InfoModel"),
        Models::Of<LoginModel>("LoginModel"),
        Models::Pending("DailyTaskModel"),
        Models::Of<ExitToRetainModel>("ExitToRetainModel"),
        Models::Of<MainModel>("MainModel"),
        Models::Of<PrivacyNoticeModel>("PrivacyNoticeModel"),
        Models::Pending("BalanceModel"),
        Models::Pending("ProfileModel"),
        Models::Pending("RedeemModel"),
        Models::Pending("SettingModel"),
        Models::Pending("SignInModel"),
        Models::Pending("SpecialChestModel"),
        Models::Pending("SpinModel"),
        Models::Pending("TitleBarModel"),
    });
    return table;
}

// Moving a row changes which controller hears a shared message first among listeners of the same
// priority. UserSessionCtrl stands before LoginCtrl, so it is constructed, and its listeners are
// added, earlier.
ModuleTable<BaseCtrl>& ModuleMgrRegister::CtrlTable() {
    // Each name must appear once. With two rows of one name, the later module would take the table
    // entry while the earlier one kept its listeners, and SetFactory would reach just the first
    // row.
    static Ctrls table({
        Ctrls::Of<UserSessionCtrl>("UserSessionCtrl"),
        Ctrls::Of<HeartBeatCtrl>("HeartBeatCtrl"),
        Ctrls::Pending("InAppCtrl"),
        Ctrls::Of<InfoCtrl>("InfoCtrl"),
        Ctrls::Of<LoginCtrl>("LoginCtrl"),
        Ctrls::Of<StatisticCtrl>("StatisticCtrl"),
        Ctrls::Of<ChannelMsg_CommonCtrl>("ChannelMsg_CommonCtrl"),
        Ctrls::Of<CommonInitCtrl>("CommonInitCtrl"),
        Ctrls::Of<RWAdCtrl>("RWAdCtrl"),
        Ctrls::Pending("RWCtrl"),
        Ctrls::Pending("DraventSDKCtrl"),
        Ctrls::Of<RwGlobalCtrl>("RwGlobalCtrl"),
        Ctrls::Of<RwLoginInfoCtrl>("RwLoginInfoCtrl"),
        Ctrls::Of<RwUIToolCtrl>("RwUIToolCtrl"),
        Ctrls::Pending("PropLimitCtrl"),
        Ctrls::Pending("GpCardCtrl"),
        Ctrls::Pending("RwInviteCtrl"),
        Ctrls::Pending("PPCardCtrl"),
        Ctrls::Pending("RwRedeemCtrl"),
        Ctrls::Pending("BalanceCtrl"),
    });
    return table;
}

// These modules go to uiCtrlDict, which GetCtrl does not search, so a name listed here is not
// found through GetCtrl.
ModuleTable<BaseUICtrl>& ModuleMgrRegister::UICtrlTable() {
    // The first thirteen rows are pending, so GameLoadingUICtrl, the fourteenth, is the first
    // window controller made.
    static UICtrls table({
        UICtrls::Pending("BrushPropUICtrl"),
        UICtrls::Pending("EncourageUICtrl"),
        UICtrls::Pending("GameOverUICtrl"),
        UICtrls::Pending("GameSettingUICtrl"),
        UICtrls::Pending("GetPropWindowUICtrl"),
        UICtrls::Pending("HammerPropUICtrl"),
        UICtrls::Pending("HelpUICtrl"),
        UICtrls::Pending("LongTermRewardUICtrl"),
        UICtrls::Pending("PassRewardUICtrl"),
        UICtrls::Pending("PropPushUICtrl"),
        UICtrls::Pending("RandomChestUICtrl"),
        UICtrls::Pending("SuperEliminationUICtrl"),
        UICtrls::Pending("TopBarUICtrl"),
        UICtrls::Of<GameLoadingUICtrl>("GameLoadingUICtrl"),
        UICtrls::Of<LoginUICtrl>("LoginUICtrl"),
        UICtrls::Of<ReconnectUICtrl>("ReconnectUICtrl"),
        UICtrls::Of<UpdataUICtrl>("UpdataUICtrl"),
        UICtrls::Of<WaterMaskUICtrl>("WaterMaskUICtrl"),
        UICtrls::Of<LoadingUICtrl>("LoadingUICtrl"),
        UICtrls::Of<TipsUICtrl>("TipsUICtrl"),
        UICtrls::Of<CommonMaskUICtrl>("CommonMaskUICtrl"),
        UICtrls::Of<CommonWindowUICtrl>("CommonWindowUICtrl"),
        UICtrls::Of<CommonCongratulationUICtrl>("CommonCongratulationUICtrl"),
        UICtrls::Of<ConsumeCoinUICtrl>("ConsumeCoinUICtrl"),
        UICtrls::Of<ContactUsUICtrl>("ContactUsUICtrl"),
        UICtrls::Pending("DailyTaskUICtrl"),
        UICtrls::Of<ExitToRetainUICtrl>("ExitToRetainUICtrl"),
        UICtrls::Pending("GpCardWindowUICtrl"),
        UICtrls::Pending("InviteUICtrl"),
        UICtrls::Pending("MainUICtrl"),
        UICtrls::Of<PrivacyNoticeUICtrl>("PrivacyNoticeUICtrl"),
        UICtrls::Pending("BalanceUICtrl"),
        UICtrls::Pending("ProfileUICtrl"),
        UICtrls::Pending("FeedBackUICtrl"),
        UICtrls::Pending("FullRateUICtrl"),
        UICtrls::Pending("RateUsUICtrl"),
        UICtrls::Pending("GiftWalletUICtrl"),
        UICtrls::Pending("RedeemLoginUICtrl"),
        UICtrls::Pending("RedeemUICtrl"),
        UICtrls::Pending("RewardTransitionUICtrl"),
        UICtrls::Pending("SettingUICtrl"),
        UICtrls::Pending("SignInUICtrl"),
        UICtrls::Pending("SpecialChestUICtrl"),
        UICtrls::Pending("SpecialOffersUICtrl"),
        UICtrls::Pending("SpinUICtrl"),
        UICtrls::Pending("TitleBarUICtrl"),
    });
    return table;
}

void ModuleMgrRegister::AutoRegisterModel() {
    // Run this once per registry. A second run makes a second set of models, and the displaced
    // ones keep their listeners, so both sets would hear each message.
    for (const auto& row : ModelTable().Rows()) {
        // The factory finishes before AddModel starts, so AddListener and OnInit run while the
        // model is not yet in the registry and its name is still empty. In OnInit, a model can
        // find those of earlier rows, but not itself or later ones.
        if (row.factory)
            ModuleMgr::Instance().AddModel(row.name, row.factory());
    }
}

void ModuleMgrRegister::AutoRegisterCtrl() {
    // With the models registered before this call, a controller's construction steps can look up
    // any model that has a factory.
    for (const auto& row : CtrlTable().Rows()) {
        if (row.factory)
            ModuleMgr::Instance().AddCtrl(row.name, row.factory());
    }
}

void ModuleMgrRegister::AutoRegisterUICtrl() {
    for (const auto& row : UICtrlTable().Rows()) {
        // AddUICtrl sets ctrlName after the factory returns, so code run during construction
        // cannot rely on the name.
        if (row.factory)
            ModuleMgr::Instance().AddUICtrl(row.name, row.factory());
    }
}
