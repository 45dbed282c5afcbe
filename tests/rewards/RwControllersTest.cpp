// The reward layer's controllers in the booted program: the shortcuts and their fallbacks, the handlers of the
// server's messages, opening pages and closing them all, and the PayPal card's stage switch.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/CtrlMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/GameObject.h"
#include "platform/toolkit/GRoot.h"
#include "rewards/ctrl/RwGlobalCtrl.h"
#include "rewards/page/BasePage.h"
#include "rewards/ppcard/PPCardCtrl.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginCtrl.h"
#include "server/login/LoginModel.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/rewards/PageProgram.h"

namespace page_test {
namespace {

using engine::GameObject;

// Fills the typed fields from the text and gives the message the same text as its raw JSON, so
// both views of it agree. T cannot be deduced from the argument and has to be named in each call.
template <typename T>
std::shared_ptr<T> Message(const std::string& text) {
    auto msg = std::make_shared<T>(SerializeUtil::ToObject<T>(text));
    msg->SetJson(text);
    return msg;
}

// Boots the program for each test and then records the watched messages in one list. Because
// listening starts after the boot, whatever the boot announces is not in the list and each test
// begins with it empty.
class ControllerProgram : public PageProgram {
protected:
    void SetUp() override {
        Boot();
        global = ModuleMgr::Instance().GetCtrl<RwGlobalCtrl>("RwGlobalCtrl");
        ASSERT_NE(global, nullptr);
        ASSERT_EQ(RwGlobalCtrl::instance(), global.get());
        // The prefix tells the two dispatchers apart, since id 201 is watched on both: it appears
        // as "U201" from the UI dispatcher and as "C201" from the other one.
        for (uint32_t id : {151u, 201u})
            UICtrlDispatcher::Instance().AddListener(
                UICtrlMsgId{id}, UICtrlDispatcher::OnEvent::Lambda(
                                     this, [this, id](const std::any&) { posts.push_back("U" + std::to_string(id)); }));
        for (uint32_t id : {7u, 201u})
            CtrlDispatcher::Instance().AddListener(
                CtrlMsgId{id}, CtrlDispatcher::OnEvent::Lambda(
                                   this, [this, id](const std::any&) { posts.push_back("C" + std::to_string(id)); }));
    }
    std::shared_ptr<RwGlobalCtrl> global;
    // Announcements in the order they arrive; tests clear the list or compare it as a running
    // total.
    std::vector<std::string> posts;
};

TEST_F(ControllerProgram, TheShortcutsGiveTheirFallbacksWhenAModelOrRecordIsMissing) {
    // These copies keep both models alive while the first case takes them away from the
    // controller, and let the second case put them back.
    const auto login = global->loginModel;
    const auto info = global->infoModel;
    ASSERT_TRUE(login && info);
    // Reads each shortcut anew on every call and turns it into text, so one comparison covers all
    // twelve. The order here has to match the order of the expected lists.
    auto all = [&] {
        const auto conf = global->Conf();
        return std::vector<std::string>{
            global->basic() ? "basic" : "-",
            std::to_string(global->credit()),
            global->personal() ? "personal" : "-",
            conf ? "conf" : "-",
            global->uid(),
            global->inviteCode(),
            global->IpCountry(),
            std::to_string(static_cast<int>(global->idp())),
            std::to_string(global->interstitialTimeInterval()),
            std::to_string(global->LoginDays()),
            global->IsNewUser() ? "new" : "old",
            global->giftSwitch() ? "on" : "off",
        };
    };
    // The eighth value is the odd one: without an account idp() gives 100, while the other numbers
    // fall back to 0.
    const std::vector<std::string> fallbacks = {"-", "0", "-", "-", "", "", "", "100", "0", "0", "old", "off"};
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> expected;
    };
    // The cases build on each other and must run in this order: the second restores the models
    // that the first removed, the third creates the login record, and the fourth fills in the
    // client configuration and the account.
    const std::vector<Case> cases = {
        {"no models",
         [&] {
             global->loginModel = nullptr;
             global->infoModel = nullptr;
         },
         fallbacks},
        {"models without records",
         [&] {
             global->loginModel = login;
             global->infoModel = info;
             login->loginData = nullptr;
             info->infoData.basic = nullptr;
             info->infoData.personal = nullptr;
         },
         fallbacks},
        {"a login without a client configuration",
         [&] {
             login->loginData = std::make_shared<S2C_reg_login_data>();
             // The configuration exists but has no client part, so "conf" appears while the
             // interstitial interval keeps its fallback of 0.
             login->loginData->conf = std::make_shared<Conf>();
             login->loginData->uid = "u1";
             login->loginData->invite_code = "INV";
             login->loginData->ip_country = "de";
             login->loginData->login_days = 4;
             login->isNewUser = true;
         },
         {"-", "0", "-", "conf", "u1", "INV", "de", "100", "0", "4", "new", "off"}},
        {"everything",
         [&] {
             login->loginData->conf->client = std::make_shared<ConfClient>();
             login->loginData->conf->client->interstitial_time_interval = 45;
             info->infoData.basic = std::make_shared<Basic>();
             info->infoData.basic->credit = 1200;
             info->infoData.basic->IDP = 35;
             info->infoData.basic->gifts_switch = true;
             info->infoData.personal = std::make_shared<Personal>();
         },
         {"basic", "1200", "personal", "conf", "u1", "INV", "de", "35", "45", "4", "new", "on"}},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(all(), c.expected) << c.name;
    }
    // The PayPal card's active days are the login days.
    const auto ppCard = BaseCtrl::Create<PPCardCtrl>();
    // The 4 is the login_days that the third case stored, so this check depends on the state the
    // loop leaves behind.
    EXPECT_EQ(ppCard->ActiveDays(), 4);
    ppCard->Dispose();
}

TEST_F(ControllerProgram, TheLoginsUpdateRecordIsKeptAndAnnouncedUnlessTheLoginIsARelogin) {
    const std::string withUpdate = R"({"type":"S2C_reg_login","data":{"uid":"u","update":{"must":true,"ver":"2.0"}}})";
    global->On_S2C_reg_login(Message<S2C_reg_login>(withUpdate));
    ASSERT_NE(RwGlobalCtrl::update, nullptr);
    EXPECT_EQ(RwGlobalCtrl::update->ver, "2.0");
    EXPECT_EQ(posts, (std::vector<std::string>{"U151"}));

    posts.clear();
    // The flag sits on the shared login controller. With it set, the same reply that was announced
    // above must stay silent.
    LoginCtrl::Instance()->isReLogin = true;
    global->On_S2C_reg_login(Message<S2C_reg_login>(withUpdate));
    EXPECT_NE(RwGlobalCtrl::update, nullptr) << "a re-login keeps the record";
    EXPECT_TRUE(posts.empty());
    // Reset before the last two logins, so that their silence comes from the refusal and the
    // missing offer and not from this flag.
    LoginCtrl::Instance()->isReLogin = false;

    // A refused login changes nothing; an accepted one without an offer clears it.
    global->On_S2C_reg_login(Message<S2C_reg_login>(R"({"type":"S2C_reg_login","err":"NO","data":{}})"));
    EXPECT_NE(RwGlobalCtrl::update, nullptr);
    global->On_S2C_reg_login(Message<S2C_reg_login>(R"({"type":"S2C_reg_login","data":{"uid":"u"}})"));
    EXPECT_EQ(RwGlobalCtrl::update, nullptr);
    EXPECT_TRUE(posts.empty());
}

TEST_F(ControllerProgram, BalanceMessagesUpdateTheAccountAndAMissingValueOrRecordChangesNothing) {
    // A reference to the model's own pointer: assigning to it below removes or replaces the
    // account that the handlers see.
    auto& basic = global->infoModel->infoData.basic;
    basic = nullptr;
    global->On_S2C_update_credit(Message<S2C_update_credit>(R"({"type":"S2C_update_credit","data":{"credit":50}})"));
    // The amount is logged even though there is no account to store it in.
    EXPECT_TRUE(program->Logged("[On_S2C_update_credit] 50"));
    EXPECT_TRUE(posts.empty()) << "without an account nothing is announced";

    basic = std::make_shared<Basic>();
    global->On_S2C_update_credit(Message<S2C_update_credit>(R"({"type":"S2C_update_credit","data":{"credit":70}})"));
    EXPECT_EQ(basic->credit, 70);
    EXPECT_EQ(posts, (std::vector<std::string>{"C7"}));
    // Neither message may touch the balance: the first has no credit, where a default of 0 would
    // wipe out the 70, and the second carries 9 along with an error.
    global->On_S2C_update_credit(Message<S2C_update_credit>(R"({"type":"S2C_update_credit","data":{}})"));
    global->On_S2C_update_credit(
        Message<S2C_update_credit>(R"({"type":"S2C_update_credit","err":"E","data":{"credit":9}})"));
    EXPECT_EQ(basic->credit, 70);
    EXPECT_EQ(posts.size(), 1u);

    // The cash-card balance: an account without its special-coin record is warned about and kept.
    engine::Debug::ClearCaptured();
    const std::string balance = R"({"type":"S2C_update_spec_coin","data":{"type":"PP","spec_coin":12.5}})";
    global->On_S2C_update_spec_coin(Message<S2C_update_spec_coin>(balance));
    EXPECT_TRUE(program->Logged("[RwGlobalCtrl]S2C_update_spec_coin: the account has no SPEC_COIN record"));
    EXPECT_EQ(basic->SPEC_COIN, nullptr);
    // With the record in place the same message now takes effect, its type "PP" choosing the field
    // of that name.
    basic->SPEC_COIN = std::make_shared<SPEC_COIN_Basic>();
    global->On_S2C_update_spec_coin(Message<S2C_update_spec_coin>(balance));
    EXPECT_FLOAT_EQ(basic->SPEC_COIN->PP, 12.5f);
    global->On_S2C_update_spec_coin(
        Message<S2C_update_spec_coin>(R"({"type":"S2C_update_spec_coin","data":{"type":"PP"}})"));
    EXPECT_FLOAT_EQ(basic->SPEC_COIN->PP, 12.5f) << "a message without the value changes nothing";
    EXPECT_TRUE(program->Logged("[RwGlobalCtrl]S2C_update_spec_coin carries no value"));
    // Still the single "C7" from the credit update: the cash-card messages raise none of the
    // watched ids.
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(ControllerProgram, OpeningAPageFailsWithItsLogAndClosingAllEmptiesTheStack) {
    RwUIToolCtrl* tool = RwUIToolCtrl::Instance();
    engine::Debug::ClearCaptured();
    EXPECT_EQ(tool->OpenPrefab("", nullptr), nullptr);
    EXPECT_TRUE(program->Logged("prefabPath is empty"));
    EXPECT_EQ(tool->OpenPrefab("Prefab/Test/Nope", nullptr), nullptr);
    EXPECT_TRUE(program->Logged("prefab load fail Prefab/Test/Nope"));
    const engine::Ref<GameObject> root = tool->rwCanvas;
    // The page root is taken away for one call and put back afterwards, as the rest of the test
    // opens pages. The Banner path opens normally further down, so this failure is due to the
    // missing root alone.
    tool->rwCanvas = nullptr;
    EXPECT_EQ(tool->OpenPrefab("Prefab/Test/Banner", nullptr), nullptr);
    EXPECT_TRUE(program->Logged("rw Canvas not init, please init rw Canvas"));
    tool->rwCanvas = root;

    // Nothing open: close-all hides no banner.
    ChannelMgr::isShowBanner = true;
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_CloseAllRwPage);
    // The flag was set by hand with no page open, and closing everything leaves it alone. After
    // real pages have been closed, the same message turns it off.
    EXPECT_TRUE(Shown());

    int closed = 0;
    // Only this page gets a close callback. It lies under the dialog, so a count of 1 at the end
    // shows that closing all reaches the lower page too and runs its callback once.
    tool->OpenPrefab("Prefab/Test/Banner", [&] { ++closed; });
    Open("Prefab/Test/Dialog");
    program->StepFrames(1);
    // Each open page has one entry here, and closing them all must remove both.
    EXPECT_EQ(BasePage::bottomBannerAdShowStatuses().size(), 2u);
    EXPECT_TRUE(Shown());
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::UpdateUI_CloseAllRwPage);
    EXPECT_TRUE(BasePage::bottomBannerAdShowStatuses().empty());
    EXPECT_TRUE(program->OpenPages().empty());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(ControllerProgram, ThePayPalCardSwitchesTheStageInputFoundOnce) {
    const auto ppCard = BaseCtrl::Create<PPCardCtrl>();
    EXPECT_EQ(PPCardCtrl::Instance(), ppCard.get());
    ppCard->SetStageEventSystem(false);
    EXPECT_FALSE(toolkit::Stage::touchEnabled);
    // The first call has found the stage's input component and kept it.
    ASSERT_TRUE(ppCard->mStageEngine);
    ppCard->SetStageEventSystem(true);
    EXPECT_TRUE(toolkit::Stage::touchEnabled);
    // Without a stage it says so.
    toolkit::GRoot::inst()->Dispose();
    // Earlier log lines are dropped, so the match below can only come from the call that follows.
    engine::Debug::ClearCaptured();
    ppCard->SetStageEventSystem(false);
    EXPECT_TRUE(program->Logged("StageEngine is null"));
    // Still true from the call before the stage was disposed: without a stage the method logs and
    // leaves the flag as it was, although it was asked for false.
    EXPECT_TRUE(toolkit::Stage::touchEnabled);
    ppCard->Dispose();
    // Creating the controller made it the instance, and disposing it clears that again.
    EXPECT_EQ(PPCardCtrl::Instance(), nullptr);
}

}  // namespace
}  // namespace page_test
