// The connection manager against the loopback server, on "ws:" (binary frames) and "wss:" (text frames).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/ChannelRawMsg.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/net/ProtoLogText.h"
#include "server/net/WSNetDispatcher.h"
#include "server/net/WSNetMgrRegister.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/JsonEncryptUtil.h"
#include "server/proto/S2CProtos.h"
#include "services/codec/EncryptConst.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackWsServer.h"

namespace {

using ::testing::ElementsAre;

// A channel whose network can be switched off by the test, as the manager asks it before
// connecting and sending.
struct NetChannel : BaseChannel {
    bool network = true;
    bool isNetworkAvailable() override { return network; }
};

class WSNetMgrTest : public server_test::NetTest {
protected:
    // The initializer list copies the current keys before the body replaces them, so the
    // destructor can put them back. The replacements are sixteen bytes each, the size of an AES
    // block.
    WSNetMgrTest() : key(EncryptConst::AES_Key), vector(EncryptConst::AES_IVector) {
        EncryptConst::AES_Key = "Qw7iRa3sTo0mRx1f";
        EncryptConst::AES_IVector = "Hd4sWq9zRk1yVf6g";
        channel = std::make_shared<NetChannel>();
        Channel::Current = channel;
        AppGlobal::IsLoginSucceed = false;
        AppGlobal::IsGameStart = false;
        // Records the manager's posts in order. In the lists below 1101 is the start of an
        // attempt, 1102 success, 1104 a disconnect, 1105 an exception and 1107 a parse error.
        for (AppMsgId id : {AppMsg::WebSocketServer_ConnectStart, AppMsg::WebSocketServer_ConnectSucceed,
                            AppMsg::WebSocketServer_Disconnect, AppMsg::WebSocketServer_Exception,
                            AppMsg::WebSocket_PreferencesParseError})
            AppDispatcher::Instance().AddListener(
                id, AppDispatcher::OnEvent::Lambda(this, [this, id](const std::any&) { posts.push_back(id.value); }));
        // A type that is not registered is refused both when sending and when receiving, so this
        // comes before any traffic.
        WSNetMgrRegister::AutoRegisterProtoType();
        mgr = &WSNetMgr::Instance();
        mgr->Init();
    }
    ~WSNetMgrTest() override {
        // Asking first avoids creating a manager just to dispose of it. It goes before the
        // dispatcher and the channel are cleared, while both are still there for it.
        if (WSNetMgr::HasInstance())
            WSNetMgr::Instance().Dispose();
        AppDispatcher::Instance().Clear();
        Channel::Current.reset();
        AppGlobal::IsLoginSucceed = false;
        AppGlobal::IsGameStart = false;
        NetConst::WebSocketUrl.clear();
        EncryptConst::AES_Key = key;
        EncryptConst::AES_IVector = vector;
    }

    // Connects to the server and waits for the open event.
    void Open(support::LoopbackWsServer& server, int* opened = nullptr) {
        // A failed assertion in here leaves only this function, and the calling test goes on.
        NetConst::WebSocketUrl = server.Url();
        // The callback keeps the bare pointer, so the counter must live until the link has opened.
        ASSERT_TRUE(mgr->Connect([opened] {
            if (opened)
                ++*opened;
        }));
        // Connect returns while the attempt is still running, so the open link has to be waited
        // for.
        ASSERT_TRUE(Until([this] { return mgr->isConnected; }));
    }

    // The JSON text of a frame the server received, deciphered when it came binary.
    static std::string Text(const support::ReceivedMessage& message) {
        if (message.text)
            return message.data;
        // Deciphers with the key and vector the constructor set, the same ones the manager
        // enciphered with.
        return Tavorin::JsonEncryptUtil::DecryptJsonProto(
            std::vector<uint8_t>(message.data.begin(), message.data.end()));
    }

    std::string key, vector;
    std::shared_ptr<NetChannel> channel;
    WSNetMgr* mgr = nullptr;
    std::vector<uint32_t> posts;
};

TEST_F(WSNetMgrTest, SendingRulesOnBothSchemes) {
    for (auto tls : {support::ServerTls::None, support::ServerTls::Trusted}) {
        const bool wss = tls == support::ServerTls::Trusted;
        SCOPED_TRACE(wss ? "wss" : "ws");
        support::LoopbackWsServer server({.tls = tls});
        // Logged in from the start, so that the missing socket is what refuses the two sends.
        AppGlobal::IsLoginSucceed = true;
        C2S_info info;
        info.data.fields = {C2S_info::field_basic};
        engine::Debug::ClearCaptured();
        EXPECT_FALSE(info.Send());  // no socket
        EXPECT_FALSE(mgr->ImmediateSend(info));
        // Send logs only the type, while ImmediateSend also lists the conditions it checked.
        EXPECT_THAT(support::CapturedLinesOf(engine::LogType::Log),
                    ElementsAre("[WSNetMgr]Can't Send Request: C2S_info ",
                                "[WSNetMgr]Can't ImmediateSendRequest: C2S_info | Param: webSocket != null:False "
                                "isConnected:False NetConst.IsNetAvailable:True"));

        posts.clear();
        int opened = 0;
        Open(server, &opened);
        // The scheme of the URL decides this flag, and with it whether frames go out as text or as
        // binary.
        EXPECT_EQ(mgr->isWss, wss);
        EXPECT_EQ(opened, 1);
        EXPECT_THAT(posts, ElementsAre(1101, 1102));
        EXPECT_EQ(mgr->state(), WSNetState::Connected);

        engine::Debug::ClearCaptured();
        // Now the link is open and only the login is missing, which is enough for Send to refuse.
        AppGlobal::IsLoginSucceed = false;
        EXPECT_FALSE(info.Send());
        EXPECT_THAT(support::CapturedLinesOf(engine::LogType::Log),
                    ElementsAre("[WSNetMgr]Can't Send Request: C2S_info "));

        C2S_heartbeat heartbeat;
        // Keeps this type out of the request log, so the empty capture below tests the ignore list
        // and not a failed send.
        mgr->RegisterC2SProtoLogIgnore("C2S_heartbeat");
        engine::Debug::ClearCaptured();
        EXPECT_TRUE(mgr->ImmediateSend(heartbeat));      // no login needed
        EXPECT_TRUE(engine::Debug::Captured().empty());  // and not logged
        AppGlobal::IsLoginSucceed = true;
        EXPECT_TRUE(info.Send());
        ASSERT_TRUE(Until([&] { return server.Messages().size() == 2; }));
        const auto messages = server.Messages();
        // On "ws:" the frames are enciphered and binary, on "wss:" they are plain JSON text, as
        // TLS already covers the link. The JSON is the same on both.
        EXPECT_EQ(messages[0].text, wss);
        EXPECT_EQ(messages[1].text, wss);
        EXPECT_EQ(Text(messages[0]), R"({"type":"C2S_heartbeat","data":{}})");
        EXPECT_EQ(Text(messages[1]), R"({"type":"C2S_info","data":{"fields":["basic"]}})");

        Tavorin::C2SJsonProto<EmptyProtoData> unknown;
        // Link, login and network are all in order here, so the unregistered type is the only
        // reason for the refusal.
        unknown.type = "C2S_nope";
        engine::Debug::ClearCaptured();
        EXPECT_FALSE(mgr->Send(unknown));
        EXPECT_FALSE(mgr->ImmediateSend(unknown));
        EXPECT_THAT(support::ErrorLines(),
                    ElementsAre("[WSNetMgr]SendRequest: C2S_nope No Registered Message",
                                "[WSNetMgr]ImmediateSendRequest: C2S_nope No Registered Message"));

        // The socket is still open; the channel's answer alone stops both ways of sending.
        channel->network = false;
        EXPECT_FALSE(info.Send());
        EXPECT_FALSE(mgr->ImmediateSend(heartbeat));
        channel->network = true;

        // A dropped link: 1104, the login flag cleared.
        posts.clear();
        server.Cut();
        ASSERT_TRUE(Until([this] { return !mgr->isConnected; }));
        // Exactly one disconnect is posted for a dropped link, and no exception.
        EXPECT_THAT(posts, ElementsAre(1104));
        EXPECT_EQ(mgr->state(), WSNetState::Closed);
        EXPECT_FALSE(AppGlobal::IsLoginSucceed);
        EXPECT_FALSE(info.Send());
    }
}

TEST_F(WSNetMgrTest, ConnectRefusalsAndFailures) {
    support::LoopbackWsServer server;
    NetConst::WebSocketUrl = server.Url();
    // Refused before the attempt starts: the state changes, but not even 1101 is posted.
    channel->network = false;
    EXPECT_FALSE(mgr->Connect(nullptr));
    EXPECT_EQ(mgr->state(), WSNetState::NoNetwork);
    EXPECT_TRUE(posts.empty());

    channel->network = true;
    EXPECT_TRUE(mgr->Connect(nullptr));
    EXPECT_EQ(mgr->state(), WSNetState::Connecting);
    EXPECT_FALSE(mgr->Connect(nullptr));  // an attempt is running
    EXPECT_EQ(mgr->state(), WSNetState::Connecting);
    ASSERT_TRUE(Until([this] { return mgr->isConnected; }));
    // Ends the working link, so that the next Connect posts no disconnect of its own into the list
    // checked below.
    mgr->Close();

    // Nobody listens on a port the refused server had: the error closes (no 1104, it never opened), then 1105.
    uint16_t deadPort = 0;
    {
        // The inner scope ends this server and frees its port, whose number is kept for the URL.
        support::LoopbackWsServer gone;
        deadPort = gone.Port();
    }
    NetConst::WebSocketUrl = "ws://127.0.0.1:" + std::to_string(deadPort) + "/";
    posts.clear();
    engine::Debug::ClearCaptured();
    EXPECT_TRUE(mgr->Connect(nullptr));
    ASSERT_TRUE(Until([this] { return mgr->state() == WSNetState::Exception; }));
    // Keeps ticking after the state is reached, so that a late 1104 or a second 1105 would still
    // show up in the list.
    support::TickFor(*engine, 0.2);
    EXPECT_THAT(posts, ElementsAre(1101, 1105));
    EXPECT_EQ(mgr->state(), WSNetState::Exception);
    // Connect refuses while an attempt is running, so a flag left set here would block each later
    // one.
    EXPECT_FALSE(mgr->isConnecting);
}

TEST_F(WSNetMgrTest, AnOlderSocketsLateEventsClearNothing) {
    support::LoopbackWsServer first, second;
    Open(first);
    posts.clear();
    NetConst::WebSocketUrl = second.Url();
    engine::Debug::ClearCaptured();
    ASSERT_TRUE(mgr->Connect(nullptr));  // closes the open link first
    // Checked without any wait in between: the disconnect of the old link is posted inside
    // Connect, before the new start.
    EXPECT_THAT(posts, ElementsAre(1104, 1101));
    // Whatever the old socket reports from now on must leave the new attempt and the login flag alone.
    AppGlobal::IsLoginSucceed = true;
    posts.clear();
    // Waits for both events, as the new link's opening and the old socket's close may come in
    // either order.
    ASSERT_TRUE(Until(
        [this] { return mgr->isConnected && support::CapturedContains("[WSNetMgr]LastWebSocket OnWebSocketClosed"); }));
    EXPECT_TRUE(support::CapturedContains(
        "[WSNetMgr]LastWebSocket OnWebSocketClosed warning:Received the last socket close! code:"));
    EXPECT_TRUE(support::CapturedContains("  message:"));
    // Only the new link's success: the old socket's close is logged as a warning and posts no
    // second 1104.
    EXPECT_THAT(posts, ElementsAre(1102));
    EXPECT_TRUE(AppGlobal::IsLoginSucceed);
    EXPECT_EQ(mgr->state(), WSNetState::Connected);
    EXPECT_TRUE(mgr->isConnected);
}

TEST_F(WSNetMgrTest, LostNetworkClosesBeforeOtherListeners) {
    support::LoopbackWsServer server;
    Open(server);
    std::vector<bool> seen;
    ChannelDispatcher* channelDispatcher = ChannelDispatcher::Instance();
    // Notes the link's state at the moment this listener is called. Seeing false means the manager
    // had already closed, though both react to the same message.
    channelDispatcher->AddListener(
        ChannelRawMsg::NetworkStatusChanged_False,
        ChannelDispatcher::OnEvent::Lambda(this, [this, &seen](const std::any&) { seen.push_back(mgr->isConnected); }));
    channelDispatcher->Dispatch(ChannelRawMsg::NetworkStatusChanged_False);
    engine->Tick(0.02f);
    EXPECT_THAT(seen, ElementsAre(false));
    EXPECT_EQ(mgr->state(), WSNetState::Closed);
    // The listener refers to the local vector, so it has to go before the test returns.
    channelDispatcher->Clear();
}

TEST_F(WSNetMgrTest, ReceivedTextsAreParsedQueuedOrRefused) {
    support::LoopbackWsServer server;
    std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>> heard;
    struct Listener {
        std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>>* heard;
        void On(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) { heard->push_back(msg); }
    } listener{&heard};
    // Bound to a local object, so the dispatcher is cleared at the end of the test.
    WSNetDispatcher::Instance()->AddListener("S2C_update_credit", OnProtoMsgEvent::Bind<&Listener::On>(&listener));
    Open(server);

    const std::string credit = R"({"type":"S2C_update_credit","data":{"credit":7}})";
    server.SendText(credit);
    ASSERT_TRUE(Until([&] { return heard.size() == 1; }));
    // The registered type name decides which class is built, so the listener can cast the base
    // pointer to its record.
    auto* record = dynamic_cast<S2C_update_credit*>(heard[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->data.credit, 7);
    // The received text is kept unchanged beside the parsed data.
    EXPECT_EQ(record->GetJson(), credit);

    struct Case {
        std::string text;
        bool gameStarted;
        WSNetState state;
        std::vector<uint32_t> posts;
        std::string log;
    };
    // The same broken credit message comes twice. Before the game start it sets the parse-error
    // state and posts 1107; afterwards it is only logged. An unknown type is logged and changes no
    // state in either phase shown here.
    const std::vector<Case> cases = {
        {R"({"type":"S2C_nope","data":{}})",
         false,
         WSNetState::Connected,
         {},
         "[WSNetMgr]OnReceiveResponse: S2C_nope No Registered Message, Json:\n{\"type\":\"S2C_nope\",\"data\":{}}"},
        {"not json", false, WSNetState::PreferencesParseError, {1107}, "[WSNetMgr]OnReceiveResponse:  Exception: "},
        {R"({"type":"S2C_update_credit","data":{"credit":"x"}})",
         false,
         WSNetState::PreferencesParseError,
         {1107},
         "[WSNetMgr]OnReceiveResponse: S2C_update_credit Exception: "},
        {R"({"type":"S2C_update_credit","data":{"credit":"x"}})",
         true,
         WSNetState::Connected,
         {},
         "[WSNetMgr]OnReceiveResponse: S2C_update_credit Exception: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An earlier case may have left the parse-error state, which would hide a case that should
        // keep Connected.
        mgr->Setstate(WSNetState::Connected);
        AppGlobal::IsGameStart = c.gameStarted;
        posts.clear();
        engine::Debug::ClearCaptured();
        server.SendText(c.text);
        // Each case logs a line with this prefix, so it marks the point where the text has been
        // handled.
        ASSERT_TRUE(Until([&] { return support::CapturedContains("[WSNetMgr]OnReceiveResponse"); }));
        EXPECT_EQ(mgr->state(), c.state);
        EXPECT_EQ(posts, c.posts);
        EXPECT_TRUE(support::CapturedContains(c.log));
        EXPECT_TRUE(mgr->isConnected);  // the connection stays
    }
    // Still the one good message: none of the refused texts reached the listener.
    EXPECT_EQ(heard.size(), 1u);
    WSNetDispatcher::Instance()->Clear();
}

TEST_F(WSNetMgrTest, AFrameAcceptedAtQuitReachesTheServerBeforeTheCloseFrame) {
    for (auto tls : {support::ServerTls::None, support::ServerTls::Trusted}) {
        support::LoopbackWsServer server({.tls = tls});
        Open(server);
        AppGlobal::IsLoginSucceed = true;
        C2S_preferences prefs;
        prefs.data["data_ver"] = 3;
        ASSERT_TRUE(prefs.Send());
        // Called right after Send with no frame step between, so Dispose itself has to see to it
        // that the accepted frame still goes out.
        mgr->Dispose();
        ASSERT_TRUE(Until([&] { return server.ReceivedCloseCode().has_value(); }));
        const auto events = server.Events();
        // The data frame and the close frame, in this order. A close that overtook the data would
        // lose the player's preferences.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_NE(events[0].find(tls == support::ServerTls::None ? "binary:" : "text:"), std::string::npos);
        EXPECT_EQ(events[1].rfind("close:", 0), 0u);
        // Dispose ended the manager's work, so the instance is fetched, the types registered and
        // Init run again, as in the constructor. The next round and the destructor need it.
        mgr = &WSNetMgr::Instance();
        WSNetMgrRegister::AutoRegisterProtoType();
        mgr->Init();
    }
}

// A refused certificate names the verification's reason; a text frame that is not UTF-8 closes with 1007 and
// says so on both schemes.
TEST_F(WSNetMgrTest, RefusedPeersAndBrokenFramesNameTheirReason) {
    struct Refusal {
        support::ServerTls tls;
        // The certificate for another host is tried with an address and with a name, because the
        // verification words the two mismatches differently.
        std::string host;
        std::string reason;
    };
    for (const Refusal& refusal : {Refusal{support::ServerTls::Untrusted, "127.0.0.1", "(self-signed certificate)"},
                                   Refusal{support::ServerTls::Expired, "127.0.0.1", "(certificate has expired)"},
                                   Refusal{support::ServerTls::WrongHost, "127.0.0.1", "(IP address mismatch)"},
                                   Refusal{support::ServerTls::WrongHost, "localhost", "(hostname mismatch)"}}) {
        SCOPED_TRACE(refusal.reason);
        support::LoopbackWsServer server({.tls = refusal.tls});
        // Built by hand because the host part is what the case varies.
        NetConst::WebSocketUrl = "wss://" + refusal.host + ":" + std::to_string(server.Port()) + "/";
        engine::Debug::ClearCaptured();
        ASSERT_TRUE(mgr->Connect(nullptr));
        ASSERT_TRUE(Until([this] { return mgr->state() == WSNetState::Exception; }));
        EXPECT_TRUE(support::CapturedContains("certificate verify failed " + refusal.reason));
    }
    for (auto tls : {support::ServerTls::None, support::ServerTls::Trusted}) {
        support::LoopbackWsServer server({.tls = tls});
        Open(server);
        engine::Debug::ClearCaptured();
        // The bytes FF and FE never occur in UTF-8, so the frame is refused before its JSON is
        // looked at.
        server.SendText("{\"type\":\"S2C_info\",\"data\":{\"x\":\"\xff\xfe\"}}");
        // Both ends are awaited: the manager may see its own close before the server has read the
        // close code.
        ASSERT_TRUE(Until([&] { return !mgr->isConnected && server.ReceivedCloseCode().has_value(); }));
        EXPECT_EQ(server.ReceivedCloseCode(), 1007);
        EXPECT_TRUE(support::CapturedContains("[WSNetMgr]OnWebSocketClosed code:Abnormal message:"));
        EXPECT_TRUE(support::CapturedContains("The WebSocket frame payload was not valid utf8"));
    }
}

// A message of several MiB reaches its handlers whole and the log with its first 4 KiB and its size.
TEST_F(WSNetMgrTest, AHugeMessageIsLoggedCutAfterFourKiB) {
    support::LoopbackWsServer server;
    std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>> heard;
    struct Listener {
        std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>>* heard;
        void On(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) { heard->push_back(msg); }
    } listener{&heard};
    WSNetDispatcher::Instance()->AddListener("S2C_update_credit", OnProtoMsgEvent::Bind<&Listener::On>(&listener));
    Open(server);
    // The pad makes the text far longer than the log limit, while the JSON around it stays valid.
    const std::string pad(5 * 1024 * 1024, 'x');
    const std::string smallPad(64 * 1024, 'x');
    struct Case {
        std::string text;
        // The start of the expected line. The two cases cover two places that log raw text: the
        // dispatcher for a delivered message and the manager for an unregistered type.
        std::string logged;
    };
    for (const Case& c : {Case{R"({"type":"S2C_update_credit","data":{"credit":7},"pad":")" + pad + "\"}",
                               "[WSNetDispatcher]DispatchResponse: S2C_update_credit\n"},
                          Case{R"({"type":"S2C_nope","pad":")" + smallPad + "\"}",
                               "[WSNetMgr]OnReceiveResponse: S2C_nope No Registered Message, Json:\n"}}) {
        SCOPED_TRACE(c.logged);
        engine::Debug::ClearCaptured();
        server.SendText(c.text);
        ASSERT_TRUE(Until([&] { return support::CapturedContains(c.logged); }));
        for (const std::string& line : engine::Debug::CapturedLines()) {
            // Other lines captured meanwhile have their own form and are passed over.
            if (!line.starts_with(c.logged))
                continue;
            // The size named in the tail is that of the whole text, not of the part that was kept.
            const std::string tail = "\u2026 (" + std::to_string(c.text.size()) + " bytes)";
            EXPECT_TRUE(line.ends_with(tail));
            // All sizes are in bytes; the ellipsis counts as three. The message is plain ASCII, so
            // no character straddles the limit and the kept part is exactly MaxBytes long.
            EXPECT_EQ(line.size(), c.logged.size() + ProtoLogText::MaxBytes + tail.size());
        }
    }
    ASSERT_EQ(heard.size(), 1u);
    // The JSON around the pad is 57 bytes: 55 up to and including the quote that opens it, and 2
    // for the closing quote and brace. Cutting the log must not shorten the message itself.
    EXPECT_EQ(heard[0]->GetJson().size(), pad.size() + 57);
    // The listener is a local object, so its registration must not outlive the test.
    WSNetDispatcher::Instance()->Clear();
}

}  // namespace
