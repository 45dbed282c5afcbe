// The login over a scripted loopback server: the first login and what it fills, a dropped link and the relogin,
// the server-ordered wait, the update offers, a refused login, and the inline game settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/app/App.h"
#include "framework/app/AppConst.h"
#include "framework/app/AppGlobal.h"
#include "framework/app/FApplication.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/UICtrlMsg.h"
#include "framework/timer/TimerUtil.h"
#include "server/WSNetMgr.h"
#include "server/info/InfoModel.h"
#include "server/info/RwLoginInfoCtrl.h"
#include "server/login/LoginCtrl.h"
#include "server/login/LoginModel.h"
#include "services/appupdate/UpdataUICtrl.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/codec/ZlibHelper.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/time/DateTimeMgr.h"
#include "tests/server/LoginTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Booting is left to each test, so that it can prepare the device or the listeners before game
// time moves and the first request leaves.
class LoginFlowTest : public login_test::LoginProgram {};

TEST_F(LoginFlowTest, TheFirstLoginSendsTheDeviceRequestAndFillsTheModels) {
    Boot();
    // The answers must be set before FirstRequest steps the clock, because the request carries
    // them: two true answers become "Proxy" and "VPN" in network_config.
    program->Device().SetAnswer("glimwick_isProxy", true);
    program->Device().SetAnswer("glimwick_isVPN", true);
    const Json request = FirstRequest();
    const Json& data = request["data"];
    EXPECT_EQ(data["network_config"], Json::array({"Proxy", "VPN"}));
    // Nothing is stored on a first launch, so the id is null and the request is no relogin.
    EXPECT_TRUE(data["crypt_info"]["uid"].is_null());
    EXPECT_FALSE(data["crypt_info"]["crack_conf"].get<bool>());
    EXPECT_FALSE(data["relogin"].get<bool>());
    EXPECT_TRUE(data["game_settings"].get<bool>());
    EXPECT_EQ(data["extra_fields"], Json::array({"invite_wakeup", "invite"}));
    ASSERT_TRUE(data["game_settings_info"].is_object());
    EXPECT_TRUE(data["game_settings_info"]["hash"].is_null());
    EXPECT_TRUE(data["game_settings_info"]["zip"].get<bool>());
    EXPECT_TRUE(data["conf_hash"].is_null());

    LogIn();
    program->StepSeconds(0.5);
    // IndexOf gives -1 for a message that was never posted, which would pass as "before C5", so C1
    // is checked first. A missing C5 or A102 fails the comparisons by itself.
    ASSERT_GE(IndexOf("C1"), 0);
    EXPECT_LT(IndexOf("C1"), IndexOf("C5"));
    EXPECT_LT(IndexOf("C5"), IndexOf("A102"));
    EXPECT_TRUE(AppGlobal::IsLoginSucceed);
    ASSERT_TRUE(App::UserInfo);
    EXPECT_EQ(App::UserInfo->userId, "player-0001");
    EXPECT_TRUE(RwLoginInfoCtrl::isConnected());

    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    const auto info = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
    ASSERT_TRUE(login && login->loginData && info);
    EXPECT_TRUE(login->isNewUser);
    // The reply's "now" is 1'700'000'100, so the launch time has to lie on the server's clock, at
    // most 100 seconds before that and not after the current time.
    EXPECT_GE(login->launchAppTime, 1'700'000'000);
    EXPECT_LE(login->launchAppTime, DateTimeMgr::GetCurrTimestamp());
    // The reply's records are the info model's own.
    EXPECT_EQ(info->basic(), login->loginData->basic);
    // These compare pointers, so a copy with equal values would fail. A later merge into the info
    // model is therefore seen through the login data too.
    EXPECT_EQ(info->infoData.personal, login->loginData->personal);
    EXPECT_DOUBLE_EQ(info->basic()->USD, 2.5);

    // The player id is stored once, enciphered, and logged only by its first characters.
    const std::string stored = PrefsUtil::ReadString(LoginCtrl::LocalUidKey);
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(stored), "player-0001");
    EXPECT_TRUE(program->Logged("[LoginCtrl]SetLocalUid:play\u2026"));
    for (const std::string& line : program->Log()) {
        // Only the controller's own lines are held to this rule; other log lines are not looked
        // at.
        if (line.starts_with("[LoginCtrl]")) {
            EXPECT_EQ(line.find("player-0001"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(program->Device().CallsTo("glimwick_sendUID").size(), 1u);
    // The login reports the app's activation and asks for the install referrer.
    EXPECT_EQ(program->Device().CallsTo("glimwick_onFBEvent"),
              (std::vector<native::JavaArgs>{{std::string("fb_mobile_activate_app")}}));
    EXPECT_EQ(program->Device().CallCount("glimwick_getAdWords"), 1u);
}

TEST_F(LoginFlowTest, ADroppedLinkLogsInAgainOneSecondLaterWithTheStoredId) {
    Boot();
    FirstRequest();
    LogIn();
    program->StepSeconds(0.5);
    // The first login left a C1 in the list, which would spoil the check below that the relogin
    // posts none.
    posts.clear();
    server.Close(1000);
    // Waiting for the close runs frames of no game time, so the one-second wait has not moved yet.
    // The 0.9 s below stay short of it and the further 0.2 s pass it.
    ASSERT_TRUE(Until([&] { return Posted("A1104"); }));
    EXPECT_FALSE(RwLoginInfoCtrl::isConnected());
    program->StepSeconds(0.9);
    // A connection made too early needs real time to reach the server, so the count is read only
    // after a short real wait.
    Settle();
    EXPECT_EQ(server.Connections(), 1u) << "no reconnect before 1 s";
    program->StepSeconds(0.2);
    const Json relogin = WaitFor("C2S_reg_login", 2);
    EXPECT_TRUE(relogin["data"]["relogin"].get<bool>());
    EXPECT_EQ(relogin["data"]["crypt_info"]["uid"], "player-0001");
    // A different id in the second reply shows whether a relogin overwrites the stored one.
    Json second = Accepted("player-0002");
    LogIn(second);
    // A relogin is announced by C4 in place of C1, so code that waits for C1 runs for the first
    // login only.
    EXPECT_TRUE(Posted("C4:2"));
    EXPECT_FALSE(Posted("C1"));
    // The stored id stays the first one.
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(PrefsUtil::ReadString(LoginCtrl::LocalUidKey)), "player-0001");
    // One heartbeat timer runs after the relogin.
    size_t loops = 0;
    // A timer left over from the first login would make this count 2.
    for (const auto& timer : TimerUtil::GlobalTimer()->TimerInfos())
        loops += timer->repeatCount == Timer::INFINITE_LOOP && timer->interval == 6.0f;
    EXPECT_EQ(loops, 1u);
}

TEST_F(LoginFlowTest, MustDelayWaitsTheRoundedUpSecondsThenConnects) {
    Boot();
    FirstRequest();
    // The 2.1 s are rounded up to 3, which C2 carries as its payload. C3 is therefore still
    // missing after 2.9 s and there after 3.1 s.
    Json reply = {{"type", "S2C_reg_login"}, {"err", "RELOGIN MUST DELAY"}, {"data", {{"must_delay", 2.1}}}};
    Reply(reply);
    ASSERT_TRUE(Until([&] { return Posted("C2:3"); }));
    EXPECT_TRUE(LoginCtrl::Instance()->IsDelayLogin());
    // While the ordered wait runs, a direct connect is turned down too, so no caller can get round
    // the server's delay.
    EXPECT_FALSE(LoginCtrl::Instance()->ConnectLogin());
    EXPECT_TRUE(program->Logged("[LoginCtrl]ConnectLogin Fail: Need DelayLogin"));
    program->StepSeconds(2.9);
    EXPECT_FALSE(Posted("C3"));
    program->StepSeconds(0.2);
    EXPECT_TRUE(Posted("C3"));
    EXPECT_FALSE(LoginCtrl::Instance()->IsDelayLogin());
    // The second request goes out when the wait ends, without the test asking for a connect.
    WaitFor("C2S_reg_login", 2);
}

TEST_F(LoginFlowTest, UpdateOffers) {
    Boot();
    FirstRequest();
    std::vector<std::string> shown;
    UICtrlDispatcher::Instance().AddListener(
        UICtrlMsg::UpdateUI_ShowMust,
        UICtrlDispatcher::OnEvent::Lambda(this, [&](const std::any&) { shown.push_back("must"); }));
    UICtrlDispatcher::Instance().AddListener(
        UICtrlMsg::UpdateUI_ShowNeed,
        UICtrlDispatcher::OnEvent::Lambda(this, [&](const std::any&) { shown.push_back("need"); }));
    const auto updata = std::dynamic_pointer_cast<UpdataUICtrl>(ModuleMgr::Instance().uiCtrlDict.at("UpdataUICtrl"));
    ASSERT_TRUE(updata);
    // Looks through all layers, so the check does not depend on where the window is placed.
    const auto windowOpen = [&] {
        for (const auto& [layer, names] : program->OpenWindows()) {
            if (std::find(names.begin(), names.end(), "UpdataUI") != names.end())
                return true;
        }
        return false;
    };

    // Compulsory: the login stops with the window open.
    Json must = Accepted();
    must["err"] = "MUST UPDATE";
    must["data"]["update"] = {{"must", true}, {"ver", "2.0"}};
    Reply(must);
    // The listener fills the list when the offer is shown, so this waits for the reply to cross
    // the link and be handled.
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"must"});
    EXPECT_EQ(WSNetMgr::Instance().state(), WSNetState::MustUpdate);
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(Posted("C1"));
    // Closing the compulsory window does not let the login go on: the list of posts is not
    // cleared, and C1 is still missing from it further down.
    updata->CloseUI({});

    // Optional on a first login: the window, and the login goes on when it closes.
    Json optional = Accepted();
    optional["data"]["update"] = {{"must", false}, {"ver", "2.0"}};
    // This goes over the same link without a new request, and the login handles it as a first
    // login because none has succeeded yet.
    Reply(optional);
    ASSERT_TRUE(Until([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown.back(), "need");
    EXPECT_EQ(WSNetState::NeedUpdate, WSNetMgr::Instance().state());
    // Frames pass with the window open, so a login that did not wait for it would post its C1
    // here.
    program->StepFrames(3, 0.0f);
    EXPECT_FALSE(Posted("C1"));
    ASSERT_TRUE(windowOpen());
    // Closing finishes the held login within the call, so C1 is there without another frame.
    updata->CloseUI({});
    EXPECT_TRUE(Posted("C1"));

    // None on a relogin.
    server.Close(1000);
    ASSERT_TRUE(Until([&] { return Posted("A1104"); }));
    program->StepSeconds(1.1);
    WaitFor("C2S_reg_login", 2);
    // The same optional offer comes again, but the login runs through to C4 with no window to
    // close, and the count of offers stays at 2.
    LogIn(optional);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(Posted("C4:2"));
}

TEST_F(LoginFlowTest, ARefusedLoginChangesNothingAndRetriesLaterEachTime) {
    Boot();
    FirstRequest();
    for (int refusal = 1; refusal <= 3; ++refusal) {
        SCOPED_TRACE(refusal);
        posts.clear();
        // Taken before the reply, so that both the "no request yet" and the "one more" checks
        // count from the same point.
        const size_t requests = CountOf("C2S_reg_login");
        Reply({{"type", "S2C_reg_login"}, {"err", "SERVER BUSY"}, {"data", Json::object()}});
        ASSERT_TRUE(Until([&] { return Posted("A1104"); }));
        EXPECT_TRUE(program->Logged("[LoginCtrl]Login Refused: SERVER BUSY"));
        // The wait doubles with each refusal in a row: 1, 2, then 4 s. Each round stops 0.1 s
        // short of it, finds no new request, then steps 0.1 s past it.
        const double wait = 1 << (refusal - 1);
        program->StepSeconds(wait - 0.1);
        Settle();
        EXPECT_EQ(CountOf("C2S_reg_login"), requests);
        program->StepSeconds(0.2);
        WaitFor("C2S_reg_login", requests + 1);
        EXPECT_FALSE(Posted("C1"));
    }
    EXPECT_FALSE(ModuleMgr::Instance().GetModel<LoginModel>("LoginModel")->loginData);
    // An accepted reply without a uid is refused as well; a success then resets the wait.
    Reply({{"type", "S2C_reg_login"}, {"data", {{"now", 5}}}});
    ASSERT_TRUE(Until([&] { return program->Logged("[LoginCtrl]Login Refused: no uid"); }));
    EXPECT_FALSE(App::UserInfo);
    // Doubling would make the seventh wait 64 s, so from there on the limit of 60 s applies.
    EXPECT_EQ(LoginCtrl::RefusedLoginDelay(7), 60);
    EXPECT_EQ(LoginCtrl::RefusedLoginDelay(9), 60);
}

TEST_F(LoginFlowTest, InlineSettingsAreStoredAndTheirHashSentNextLaunch) {
    Boot();
    FirstRequest();
    Json reply = Accepted();
    const std::string settings = R"({"AppCommon":[]})";
    // The settings travel inside the login reply as compressed text, with the hash that names
    // them.
    reply["data"]["game_settings_info"] = {
        {"hash", "abc123"}, {"zip", ZlibHelper::CompressString(settings, 6)}, {"cur_ver", 1}, {"latest_ver", 2}};
    LogIn(reply);
    EXPECT_TRUE(program->Logged("[LoginCtrl]WssGameConfig Cur_Ver:1 | Latest_Ver:2"));
    EXPECT_TRUE(program->Logged("[LoginCtrl]Update WssGameConfig Succeed: Wabc123"));
    // The file name is the hash with a "W" before it, the same form the log line and the version
    // use. The stored hash has no "W".
    const std::string path = PathConst::ConfigDir() + "Wabc123.bytes";
    ASSERT_TRUE(std::filesystem::exists(path));
    // Only the owner may read and write the file. The mask leaves just the ordinary permission
    // bits to compare.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(PrefsUtil::ReadString(LoginCtrl::WssGameConfigLocalHashKey), "abc123");

    // The next request names the cached settings and sets the version at request time.
    AppConst::ConfigServerVersion.clear();
    // A dropped link brings a second request without restarting the program, and that request
    // reads the stored hash.
    server.Close(1000);
    ASSERT_TRUE(Until([&] { return Posted("A1104"); }));
    program->StepSeconds(1.1);
    const Json next = WaitFor("C2S_reg_login", 2);
    EXPECT_EQ(next["data"]["game_settings_info"]["hash"], "abc123");
    // The version was cleared above, so this value can only have been set again after that, from
    // the stored hash.
    EXPECT_EQ(AppConst::ConfigServerVersion, "Wabc123");

    // An unsafe hash and a body that is no JSON object store nothing.
    struct Bad {
        std::string hash, body, error;
    };
    // The first hash would lead out of the settings directory when joined to its path. The second
    // is a fine name, but its body is valid JSON of the wrong kind, an array.
    for (const Bad& bad : {Bad{"../evil", settings, "the settings hash is not a file name"},
                           Bad{"good", "[1]", "the settings are not a JSON object"}}) {
        SCOPED_TRACE(bad.hash);
        Json reply = Accepted();
        reply["data"]["game_settings_info"] = {{"hash", bad.hash}, {"zip", ZlibHelper::CompressString(bad.body, 6)}};
        Reply(reply);
        ASSERT_TRUE(Until([&] { return program->Logged(bad.error); }));
        // A rejected update leaves the earlier hash in place, so the settings already cached stay
        // in use.
        EXPECT_EQ(PrefsUtil::ReadString(LoginCtrl::WssGameConfigLocalHashKey), "abc123");
        EXPECT_FALSE(std::filesystem::exists(PathConst::ConfigDir() + "Wgood.bytes"));
    }
    EXPECT_FALSE(std::filesystem::exists(PathConst::ConfigDir() + "../evil.bytes"));
}

}  // namespace

namespace {

// The game times of the connect tries from now on while every connect is refused before it starts.
class BackOffTest : public login_test::LoginProgram {
protected:
    // The back-off is measured from a working login, with half a second for what follows it to
    // finish.
    void SetUp() override {
        Boot();
        FirstRequest();
        LogIn();
        program->StepSeconds(0.5);
    }
    // Closes the link with the connects refused from then on, and steps `seconds` one at a time, giving the
    // seconds at which a connect was tried.
    std::vector<int> TriesOver(int seconds) {
        std::vector<int> tries;
        // Tries logged before the call are left out, so each call reports seconds counted from its
        // own start.
        size_t seen = Count();
        for (int t = 1; t <= seconds; ++t) {
            program->StepSeconds(1.0);
            const size_t now = Count();
            // Adds one entry per new try, so two tries within the same second would show as a
            // repeated number.
            for (; seen < now; ++seen)
                tries.push_back(t);
        }
        return tries;
    }
    // The whole line has to match, so "[LoginCtrl]ConnectLogin Fail: ..." is not counted as
    // another try.
    size_t Count() const {
        size_t n = 0;
        for (const std::string& line : program->Log())
            n += line == "[LoginCtrl]ConnectLogin";
        return n;
    }
};

TEST_F(BackOffTest, RefusedConnectsWaitLongerUpToAMinuteAndALinkEventResetsTheWait) {
    WSNetMgr& net = WSNetMgr::Instance();
    net.Close();
    net.isConnecting = true;  // every connect is refused before it starts
    // The waits are 1, 2, 4, 8, 16 and 32 s, then 60 s twice. The tries fall at their running
    // sums, 63 + 60 = 123 and 123 + 60 = 183, and the second full minute shows that the wait has
    // stopped growing.
    EXPECT_EQ(TriesOver(185), (std::vector<int>{1, 3, 7, 15, 31, 63, 123, 183}));

    // A failure report resets the wait to 1 s.
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_Exception);
    // Without the reset the next try would come 60 s after the one at 183, which is 58 s into this
    // stretch.
    EXPECT_EQ(TriesOver(4), (std::vector<int>{1, 3}));
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_Disconnect);
    // The last try was followed by a wait of 4 s, so a try after 1 s shows that a disconnect
    // resets the wait as well.
    EXPECT_EQ(TriesOver(2), (std::vector<int>{1}));

    // None while paused.
    App::currApplication->SetIsAppPause(true);
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_ConnectFailed);
    const size_t before = Count();
    // 70 s is longer than the longest wait, so any retry that kept going during the pause would
    // show up.
    program->StepSeconds(70);
    App::currApplication->SetIsAppPause(false);
    EXPECT_LE(Count(), before + 1) << "at most the try already scheduled";
    // The manager is a shared instance, so the forced flag is taken back before the test ends.
    net.isConnecting = false;
}

}  // namespace
