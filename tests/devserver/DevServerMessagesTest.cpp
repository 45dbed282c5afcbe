// The development server's answers after login: heartbeat, preferences by data version, info parts, invitations,
// the three balances, personal data; messages without a handler are recorded; the test controls.
#include <gtest/gtest.h>

#include "tests/devserver/DevClient.h"

namespace {

using devserver::DevServer;
using devserver::Transport;
using devtest::DevClient;
using devtest::LoginRequest;

// Sends requests over one or more links and checks the replies together with the state the server
// keeps. Apart from the first test, which shows the refusal, each test logs in before it sends
// anything else. The uid from that login leads to the stored player through FindPlayer, while
// Received lists the incoming messages and Recorded those without a handler. Replies come back in
// request order on a link, so an answered request also shows that the earlier messages were
// handled.
class DevServerMessages : public ::testing::Test {
protected:
    DevServer server{{.transport = Transport::Wss}};
    // Declared after the server because members are built in this order and destroyed in reverse;
    // the client needs a live server at both ends.
    DevClient client{server};

    // The link is a parameter because some tests use a second client. No uid is sent, so each call
    // creates a new player.
    std::string LogIn(DevClient& with) { return with.Ask("C2S_reg_login", LoginRequest())["data"]["uid"]; }
};

TEST_F(DevServerMessages, NothingButTheLoginIsAnsweredBeforeIt) {
    const Json reply = client.Ask("C2S_heartbeat", Json::object());
    EXPECT_EQ(reply["type"], "S2C_unlogined");
    EXPECT_EQ(reply["err"], "NOT LOGINED");
}

TEST_F(DevServerMessages, HeartbeatsCarryTheServerTimeUnlessSilent) {
    LogIn(client);
    // Set after the login, so the heartbeat has to read the clock when it answers.
    server.SetNow(1'700'000'123);
    const Json beat = client.Ask("C2S_heartbeat", Json::object());
    EXPECT_EQ(beat["type"], "S2C_heartbeat");
    EXPECT_EQ(beat["data"]["time"], 1'700'000'123);
    server.SetSilentHeartbeat(true);
    // Sent without waiting for an answer, since none is due; the read gives null after 0.3
    // seconds. The count of 2 below shows that a silent server still records the beat.
    client.Send(Json{{"type", "C2S_heartbeat"}, {"data", Json::object()}});
    EXPECT_TRUE(client.Read(0.3).is_null());
    EXPECT_EQ(server.Received("C2S_heartbeat").size(), 2u);
}

TEST_F(DevServerMessages, PreferencesAreStoredOnlyUnderAHigherDataVersion) {
    const std::string uid = LogIn(client);
    EXPECT_EQ(client.Ask("C2S_preferences", Json{{"a", 1}, {"data_ver", 2}})["data"]["data_ver"], 2);
    // Version 2 isn't higher than the stored 2, so the value 9 is dropped. The reply has no
    // special mark for this and simply reports the version in force.
    EXPECT_EQ(client.Ask("C2S_preferences", Json{{"a", 9}, {"data_ver", 2}})["data"]["data_ver"], 2);
    EXPECT_EQ(client.Ask("C2S_preferences", Json{{"b", 5}, {"data_ver", 3}})["data"]["data_ver"], 3);
    // Without data_ver the message is refused, so 7 isn't stored either.
    EXPECT_EQ(client.Ask("C2S_preferences", Json{{"a", 7}})["err"], "BAD DATA_VER");
    const auto player = server.FindPlayer(uid);
    ASSERT_TRUE(player);
    // Still 1 after version 3 brought only "b": accepted preferences are merged into the stored
    // ones and don't replace them.
    EXPECT_EQ(player->preferences["a"], 1);
    EXPECT_EQ(player->preferences["b"], 5);
    EXPECT_EQ(player->data_ver, 3);
}

TEST_F(DevServerMessages, InfoSendsThePartsAskedFor) {
    LogIn(client);
    const Json info = client.Ask("C2S_info", Json{{"fields", {"basic", "SPEC_COINs", "unknown"}}});
    EXPECT_EQ(info["type"], "S2C_info");
    EXPECT_TRUE(info["data"]["basic"].contains("USD"));
    EXPECT_TRUE(info["data"].contains("SPEC_COINs"));
    EXPECT_FALSE(info["data"].contains("personal"));
    // An unknown part is left out and doesn't spoil the rest of the answer.
    EXPECT_FALSE(info["data"].contains("unknown"));
}

TEST_F(DevServerMessages, AnInviteCodeCountsOnceForTheInviter) {
    // A second link to the same server, so that two players are logged in at once.
    DevClient inviter(server);
    const std::string inviterUid = LogIn(inviter);
    const std::string code = server.FindPlayer(inviterUid)->invite_code;
    LogIn(client);

    EXPECT_EQ(client.Ask("C2S_invited", Json{{"code", "NOPE"}})["err"], "INVALID CODE");
    // A player's own code is refused with the same error as one that doesn't exist.
    EXPECT_EQ(inviter.Ask("C2S_invited", Json{{"code", code}})["err"], "INVALID CODE");
    const Json accepted = client.Ask("C2S_invited", Json{{"code", code}});
    EXPECT_FALSE(accepted.contains("err"));
    EXPECT_EQ(accepted["data"]["invited"], 1);
    // The invited player started with no credit, so the 50 is the reward for accepting.
    EXPECT_EQ(accepted["data"]["credit"], 50);
    EXPECT_EQ(client.Ask("C2S_invited", Json{{"code", code}})["err"], "ALREADY INVITED");
    // Stays 1 although the code was sent three times: once by its owner, once with success and
    // once as a repeat.
    EXPECT_EQ(server.FindPlayer(inviterUid)->invite_count, 1);
    EXPECT_EQ(inviter.Ask("C2S_info", Json{{"fields", {"invite"}}})["data"]["invite"]["count"], 1);
}

TEST_F(DevServerMessages, BalancesChangeAndNeverGoBelowZero) {
    LogIn(client);
    struct Case {
        std::string request;
        Json body;
        std::string reply;
        std::string member;
        double balance;
        std::string err;
    };
    // The rows run in order on one player and build on each other: 0 + 30 gives 30, then 30 - 50
    // is refused and leaves 30; 0 + 1.5 gives 1.5, then 1.5 - 2 is refused and leaves 1.5.
    const Case cases[] = {
        {"C2S_update_credit", {{"change", 30}, {"from", "t"}}, "S2C_update_credit", "credit", 30, ""},
        {"C2S_update_credit", {{"change", -50}, {"from", "t"}}, "S2C_update_credit", "credit", 30, "NOT ENOUGH CREDIT"},
        {"C2S_update_usd", {{"change", 1.5}}, "S2C_update_usd", "usd", 1.5, ""},
        {"C2S_update_usd", {{"change", -2}}, "S2C_update_usd", "usd", 1.5, "NOT ENOUGH USD"},
        {"C2S_update_spec_coin", {{"type", "PP"}, {"change", 0.25}}, "S2C_update_spec_coin", "spec_coin", 0.25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request + " " + c.body.dump());
        const Json reply = client.Ask(c.request, c.body);
        EXPECT_EQ(reply["type"], c.reply);
        // Checked for refused changes too, since their replies carry the unchanged balance.
        EXPECT_DOUBLE_EQ(reply["data"][c.member].get<double>(), c.balance);
        // A reply without err reads as an empty text here, which is how the table marks success.
        EXPECT_EQ(reply.value("err", std::string()), c.err);
    }
}

TEST_F(DevServerMessages, PersonalDataKeepsWhatIsSentAsNull) {
    const std::string uid = LogIn(client);
    client.Ask("C2S_set_personal", Json{{"nick", "Ann"}, {"firebase_token", "tok"}});
    // A null leaves the stored nick alone, and firebase_token, not mentioned at all, is kept as
    // well.
    const Json reply = client.Ask("C2S_set_personal", Json{{"nick", Json()}, {"email", "a@b.c"}});
    EXPECT_EQ(reply["type"], "S2C_set_personal");
    EXPECT_EQ(reply["data"]["nick"], "Ann");
    EXPECT_EQ(reply["data"]["email"], "a@b.c");
    EXPECT_EQ(server.FindPlayer(uid)->personal["firebase_token"], "tok");
}

TEST_F(DevServerMessages, UnhandledTypesAreRecordedAndLaterHandlersJoinTheTable) {
    const std::string uid = LogIn(client);
    client.Send(Json{{"type", "C2S_user_event"}, {"data", {{"session_time", 5}}}});
    // Added while the client is already connected, so the running link has to pick it up.
    server.AddHandler("C2S_lucky_spin", [](devserver::Request& request) {
        request.Reply("S2C_lucky_spin", Json{{"award_index", 3}});
    });
    EXPECT_EQ(client.Ask("C2S_lucky_spin", Json::object())["data"]["award_index"], 3);
    const auto recorded = server.Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].uid, uid);
    EXPECT_EQ(recorded[0].type, "C2S_user_event");
    // The login, the event and the spin. Recorded holds just the event, as the other two had
    // handlers.
    EXPECT_EQ(server.Received().size(), 3u);
}

TEST_F(DevServerMessages, PushedMessagesAndClosesReachTheLatestLink) {
    LogIn(client);
    server.Push(Json{{"type", "S2C_info"}, {"data", {{"invite", {{"count", 2}}}}}});
    EXPECT_EQ(client.Read()["data"]["invite"]["count"], 2);
    server.Close(4000);
    EXPECT_TRUE(client.Read(1.0).is_null());

    // This link is now the latest, so the drop below acts on it and not on the one closed before.
    DevClient next(server);
    LogIn(next);
    server.Drop();
    EXPECT_TRUE(next.Read(1.0).is_null());
    // Counts the links made so far, not those still open: both have ended by now.
    EXPECT_EQ(server.Connections(), 2u);
}

TEST(DevServerFrames, UndecodableBinaryFramesAreRecordedAndTheServerGoesOn) {
    DevServer server({.transport = Transport::Ws});
    DevClient client(server);
    client.Ask("C2S_reg_login", LoginRequest("", Json(), Json(), false));
    client.SendRawBinary(std::string(1, char{5}) + "abc");    // the filler runs past the end
    // The leading 0 means no filler, which leaves 5 bytes where AES needs a multiple of 16.
    client.SendRawBinary(std::string(1, char{0}) + "12345");  // not whole AES blocks
    EXPECT_EQ(client.Ask("C2S_heartbeat", Json::object())["type"], "S2C_heartbeat");
    const std::vector<Json> received = server.Received();
    // The login, the two bad frames and the heartbeat; the assertion guards the indices below.
    ASSERT_EQ(received.size(), 4u);
    // The size of the whole frame with its leading byte: 1 + 3 here and 1 + 5 for the next.
    EXPECT_EQ(received[1]["undecodable"], 4);
    EXPECT_EQ(received[2]["undecodable"], 6);
}

}  // namespace
