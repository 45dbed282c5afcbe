// The whole program logging in to the development server, on the quiet-link clock: game start, the relogin
// after a drop, the settings download and its failures, the cached operation configuration and an upgrade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "server/NetConst.h"
#include "server/login/LoginCtrl.h"
#include "server/preferences/PreferencesMgr.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PrefsUtil.h"
#include "tests/support/ProgramHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::DevServer;
using devserver::DownloadAnswer;
using devserver::Transport;

// Runs a development server and the whole program side by side and records chosen dispatcher
// messages in `posts`, so the tests can wait for a message, count it or check its order. There is
// no SetUp: a test calls Boot first with the transport it wants, and may script the server between
// Boot and its first wait.
class DevServerLoginFlowTest : public ::testing::Test {
protected:
    // The server has to exist before the program, because its host and CA file go into the
    // program's settings. The recording listeners are added after program->Boot(), so `posts`
    // holds nothing from the start-up itself.
    void Boot(Transport transport) {
        server = std::make_unique<DevServer>(devserver::DevServerOptions{.transport = transport});
        support::ProgramOptions options;
        options.settings["ServerHost"] = server->Host();
        options.settings["TlsCaFile"] = server->CaFile();
        program = std::make_unique<support::ProgramHarness>(options);
        program->Boot();
        program->StepWhenQuiet([this] { return server->Quiet(); });
        // The plain link is chosen by writing the server's address into a static, which outlives
        // the test; TearDown clears it so that the next test does not inherit it.
        if (transport == Transport::Ws)
            NetConst::WebSocketUrl = server->Url();
        for (int id : {1, 4, 5, 9})
            CtrlDispatcher::Instance().AddPriorityListener(
                CtrlMsgId{static_cast<uint32_t>(id)},
                CtrlDispatcher::OnEvent::Lambda(this, [this, id](const std::any& p) {
                    // The pointer form of any_cast gives null instead of throwing when the payload
                    // is no int32_t. Message 4 carrying 2 is recorded as "C4:2", and a message
                    // without a number as its bare id, such as "C9".
                    const int32_t* n = std::any_cast<int32_t>(&p);
                    posts.push_back("C" + std::to_string(id) + (n ? ":" + std::to_string(*n) : ""));
                }));
        for (int id : {102, 1104, 1108})
            AppDispatcher::Instance().AddPriorityListener(
                AppMsgId{static_cast<uint32_t>(id)}, AppDispatcher::OnEvent::Lambda(this, [this, id](const std::any&) {
                    posts.push_back("A" + std::to_string(id));
                }));
    }
    // The program goes first, while the server its quiet check asks and the `posts` its listeners
    // write to still exist. Left to member destruction, `posts` would die before the program.
    void TearDown() override {
        program.reset();
        NetConst::WebSocketUrl.clear();
    }
    // Steps frames until `done` holds; false after `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
        // A second is 60 frames, so the default limit is 1200 frames. The condition is tested
        // before each frame, and one that already holds steps nothing.
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame)
            program->StepFrames(1);
        // Asked once more, so that what the last frame brought about still counts.
        return done();
    }
    // Matches the whole entry: "C4" does not count "C4:2".
    size_t Count(const std::string& name) const { return std::count(posts.begin(), posts.end(), name); }
    int64_t IndexOf(const std::string& name) const {
        const auto it = std::find(posts.begin(), posts.end(), name);
        return it == posts.end() ? -1 : it - posts.begin();
    }
    // Drops the link and waits for the relogin that follows.
    void Relogin(int32_t times) {
        // `times` is the number message 4 carries after this drop: 2 for the first relogin, 3 for
        // the one after. `posts` keeps the earlier entries, so repeating a number would match an
        // old one.
        server->Drop();
        ASSERT_TRUE(StepUntil([&] { return Count("C4:" + std::to_string(times)) == 1; }));
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<support::ProgramHarness> program;
    std::vector<std::string> posts;
};

TEST_F(DevServerLoginFlowTest, TheFirstLoginReachesTheGameStartAndADropLogsInAgain) {
    Boot(Transport::Wss);
    ASSERT_TRUE(StepUntil([&] { return Count("C9") == 1; }));
    EXPECT_LT(IndexOf("C1"), IndexOf("C5"));
    EXPECT_LT(IndexOf("C5"), IndexOf("A102"));
    EXPECT_LT(IndexOf("A102"), IndexOf("C9"));
    const auto logins = server->Received("C2S_reg_login");
    ASSERT_EQ(logins.size(), 1u);
    // Nothing is stored yet on a first start, so the login carries a null id and the server gives
    // one out. The program keeps it encrypted, which is why it is decrypted below before the
    // server is asked for that player.
    EXPECT_TRUE(logins[0]["data"]["crypt_info"]["uid"].is_null());
    EXPECT_TRUE(logins[0]["data"]["game_settings_info"].is_object());
    const std::string uid = AESEncryptUtil::DecryptBase64(PrefsUtil::ReadString(LoginCtrl::LocalUidKey));
    EXPECT_TRUE(server->FindPlayer(uid));

    // Dropped: 1104, a login 1 s later with the stored id, 4 with the count.
    posts.clear();
    // `posts` was emptied just before, so the counts below concern this drop alone. Received()
    // still holds the first login.
    server->Drop();
    ASSERT_TRUE(StepUntil([&] { return Count("A1104") == 1; }));
    // Just short of the 1 s delay: the one login on record is still the first.
    program->StepSeconds(0.9);
    EXPECT_EQ(server->Received("C2S_reg_login").size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Count("C4:2") == 1; }));
    const auto relogin = server->Received("C2S_reg_login").back();
    EXPECT_EQ(relogin["data"]["crypt_info"]["uid"], uid);
    EXPECT_TRUE(relogin["data"]["relogin"].get<bool>());
    EXPECT_EQ(AESEncryptUtil::DecryptBase64(PrefsUtil::ReadString(LoginCtrl::LocalUidKey)), uid);
    EXPECT_TRUE(AppGlobal::IsLoginSucceed);
    // The player id is logged masked only.
    EXPECT_TRUE(program->Logged("[Channel]sendUID uid:" + uid.substr(0, 4) + "\u2026"));
    // Goes through the whole log, not just the masked line, since the full id must not slip out
    // through another message.
    for (const std::string& line : program->Log())
        EXPECT_EQ(line.find(uid), std::string::npos) << line;
}

TEST_F(DevServerLoginFlowTest, ABatchSentIntoALinkThatStopsReadingArrivesAfterTheReconnect) {
    Boot(Transport::Wss);
    ASSERT_TRUE(StepUntil([&] { return Count("C9") == 1; }));
    PreferencesMgr& prefs = PreferencesMgr::Instance();
    const std::string uid = App::UserInfo->userId;
    // Asks the server again at each call, so a wait built on it sees the preferences change.
    const auto stored = [&] { return server->FindPlayer(uid)->preferences; };
    prefs.SetCoin(1500);
    // is_object() comes first because the player may have no preferences stored yet, and value()
    // needs an object.
    ASSERT_TRUE(StepUntil([&] { return stored().is_object() && stored().value("coin", 0.0) == 1500; }));

    // The server stops reading: the next batch is lost, the unanswered heartbeat ends the link and the relogin
    // sends the batch again with a raised version.
    server->StopReading();
    prefs.SetCurLevel(7);
    program->StepSeconds(6);
    EXPECT_FALSE(stored().contains("curLevel"));
    // Up to 6 s to the next beat, 18 s of silence and 1 s before the relogin make 25 s, of which 6
    // s have been stepped. The 19 s left are too close to the default limit of 20.
    ASSERT_TRUE(StepUntil([&] { return Count("C4:2") == 1; }, 60));
    // Message 4 can arrive before the resent batch is stored; equal versions show that the server
    // has caught up.
    ASSERT_TRUE(StepUntil([&] { return server->FindPlayer(uid)->data_ver == prefs.Data_ver(); }));
    // From here on `server` is this JSON copy and hides the fixture's member; the `stored` lambda
    // still reads the member.
    const Json server = stored();
    const Json client = JsonTraits<Preferences>::Write(*prefs.preferences);
    EXPECT_EQ(server["curLevel"], 7);
    EXPECT_EQ(server["coin"], 1500.0);
    // Compares every stored value except the version with the client's, so a resend that lost or
    // changed another field would show as well.
    for (const auto& [key, value] : server.items()) {
        if (key != PreferencesMgr::DataVerKey) {
            EXPECT_EQ(value, client[key]) << key;
        }
    }
}

TEST_F(DevServerLoginFlowTest, ThePlainLinkDownloadsTheSettingsOnceAndKeepsThem) {
    Boot(Transport::Ws);
    ASSERT_TRUE(StepUntil([&] { return Count("C1") == 1; }));
    // On this link the login asks for no settings, whereas over Wss the same field is an object.
    EXPECT_TRUE(server->Received("C2S_reg_login")[0]["data"]["game_settings_info"].is_null());
    EXPECT_EQ(Count("A1108"), 1u);
    EXPECT_TRUE(program->Logged("[LoginCtrl]Update Config Succeed"));
    // The file is named by the hash of the settings, so other settings would get another file.
    const std::string file = PathConst::ConfigDir() + server->Settings().Hash() + ".bytes";
    EXPECT_TRUE(std::filesystem::exists(file));
    // The same address with its file kept: no second download.
    Relogin(2);
    EXPECT_EQ(Count("A1108"), 1u);
}

TEST_F(DevServerLoginFlowTest, TwoFailedDownloadsLogInWithoutSettingsAndALaterLoginFailsStraightThrough) {
    Boot(Transport::Ws);
    // Answers are used up in order: the two tries before the login take Fail and ErrorPage, and
    // Empty waits for the fetch that follows 10 s after.
    server->ScriptDownload(DownloadAnswer::Fail);
    server->ScriptDownload(DownloadAnswer::ErrorPage);
    server->ScriptDownload(DownloadAnswer::Empty);  // the later fetch, 10 s on
    ASSERT_TRUE(StepUntil([&] { return Count("C1") == 1; }));
    // One 1108 for each failed try. The later fetch posts none, which is why the relogin's single
    // failure brings the count to 3 and not 4.
    EXPECT_EQ(Count("A1108"), 2u);
    EXPECT_TRUE(program->Logged("[LoginCtrl]Update Config Failed"));
    const std::string file = PathConst::ConfigDir() + server->Settings().Hash() + ".bytes";
    // One second beyond the 10 s delay, so the fetch has run and its empty body has been turned
    // down.
    program->StepSeconds(11);
    EXPECT_FALSE(std::filesystem::exists(file)) << "an empty body is no settings";

    // The next login's one failure is the last.
    server->ScriptDownload(DownloadAnswer::Fail);
    Relogin(2);
    EXPECT_EQ(Count("A1108"), 3u);
    // The fetch 10 s later succeeds and keeps the file.
    program->StepSeconds(11);
    EXPECT_TRUE(program->Logged("[LoginCtrl]Save Update Config Succeed"));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(DevServerLoginFlowTest, TheCachedOperationConfigurationStandsInAndAnUpgradeSendsNoHashes) {
    Boot(Transport::Wss);
    ASSERT_TRUE(StepUntil([&] { return Count("C1") == 1; }));
    const auto adConfigs = [&] { return program->Device().CallsTo("glimwick_setAdConfig"); };
    ASSERT_EQ(adConfigs().size(), 1u);
    Relogin(2);
    const Json second = server->Received("C2S_reg_login").back()["data"];
    // The first reply left a configuration and settings behind, and their hashes tell the server
    // what the program already holds.
    EXPECT_FALSE(second["conf_hash"].is_null());
    EXPECT_FALSE(second["game_settings_info"]["hash"].is_null());
    // The reply carried no configuration: the cached one reaches the channel again.
    ASSERT_EQ(adConfigs().size(), 2u);
    // Compares the recorded calls themselves, so the cached configuration must reach the channel
    // just as the first one did.
    EXPECT_EQ(adConfigs()[1], adConfigs()[0]);
    EXPECT_EQ(program->Device().CallsTo("glimwick_setAdLimitConfig").size(), 2u);

    // The device now reports another version code, as after an upgrade. The next login must then
    // send null hashes, so that the server does not take the cached data for current.
    program->Device().SetAnswer("glimwick_ver_code", 2);
    Relogin(3);
    const Json upgraded = server->Received("C2S_reg_login").back()["data"];
    EXPECT_TRUE(upgraded["conf_hash"].is_null());
    EXPECT_TRUE(upgraded["game_settings_info"]["hash"].is_null());
}

}  // namespace
