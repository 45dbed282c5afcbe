/*
 * Runs the client socket against loopback servers, plain and over TLS, and compares what both
 * sides recorded. A typical test attaches an EventLog, connects, ticks the engine through Until
 * and then checks the order of events, the close code and the socket's state. Sends and closes
 * made without a tick in between show what is queued or still in progress. Failed connects, lost
 * links and a peer that does not read each have to end in a single close event. The last test
 * covers the code and text helpers without a socket.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "server/websocket/WebSocket.h"
#include "server/websocket/WebSocketHelpers.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LoopbackWsServer.h"

namespace server_test {
namespace {

using Tavorin::WebSocket;
using Tavorin::WebSocketCloseCode;
using Tavorin::WebSocketState;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Repeats the alphabet, so index 27 gives 'b'. Fragments of 5000 and 7000 are not multiples of 26,
// so a lost or swapped one shifts the letters and the comparison fails.
std::string Pattern(size_t size) {
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i % 26);
    return text;
}

// Both schemes against the loopback server.
class WebSocketSchemeTest : public NetTest, public ::testing::WithParamInterface<support::ServerTls> {
protected:
    std::shared_ptr<WebSocket> Open(support::LoopbackWsServer& server, EventLog& log) {
        auto socket = std::make_shared<WebSocket>(server.Url());
        log.Attach(*socket);
        socket->Connect();
        EXPECT_TRUE(Until([&] { return log.Has("open") || log.closes > 0; }));
        // A failed connect also ends the wait above; this check then reports it.
        EXPECT_EQ(socket->State(), WebSocketState::Open);
        return socket;
    }
};

// Runs every test of the suite twice, with "ws" or "wss" at the end of its name.
INSTANTIATE_TEST_SUITE_P(Schemes, WebSocketSchemeTest,
                         ::testing::Values(support::ServerTls::None, support::ServerTls::Trusted),
                         [](const auto& info) { return info.param == support::ServerTls::None ? "ws" : "wss"; });

TEST_P(WebSocketSchemeTest, MessagesInFragmentsArriveWholeAndInOrder) {
    support::LoopbackWsServer server({.tls = GetParam()});
    EventLog log;
    auto socket = Open(server, log);
    const std::string text = Pattern(20000);
    // The listed sizes add up to 12001, so 7999 characters are left to follow them. The fragment
    // of a single byte tests a very short piece in the middle.
    server.SendText(text, {5000, 7000, 1});
    // One byte more than the fragment size used below, so the last fragment carries a single byte.
    // The values wrap at 256: index 37 gives 259, stored as 3.
    std::vector<uint8_t> bytes(6145);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    server.SendBinary(bytes, {6144});
    // An empty message from the server still counts as a message and is logged as "message:" with
    // nothing after it, unlike an empty send by the client.
    server.SendText("", {});
    ASSERT_TRUE(Until([&] { return log.messages.size() == 3; }));
    EXPECT_THAT(log.events, ElementsAre("open", "message:20000", "binary:6145", "message:"));
    EXPECT_EQ(log.messages[0], text);
    EXPECT_EQ(log.messages[1], std::string(bytes.begin(), bytes.end()));
}

TEST_P(WebSocketSchemeTest, SendsGoOutInOrderAndEmptySendsSendNothing) {
    support::LoopbackWsServer server({.tls = GetParam()});
    EventLog log;
    auto socket = Open(server, log);
    socket->Send("");
    socket->Send(std::vector<uint8_t>{});
    socket->Send("first");
    socket->Send("second");
    // Sent before "third" but expected after it. "first" is being written when the rest queue up,
    // so the waiting texts go out before this frame.
    socket->Send(std::vector<uint8_t>{1, 2, 3});
    socket->Send("third");
    // Read before any tick: of the six calls only the four with data have left a frame.
    EXPECT_EQ(socket->PendingFrames(), 4u);
    ASSERT_TRUE(Until([&] { return server.Messages().size() == 4; }));
    // Each kind keeps its order; a frame waiting behind a write goes out after the others of the written kind.
    EXPECT_THAT(server.Events(), ElementsAre("text:first", "text:second", "text:third", "binary:3"));
    EXPECT_FALSE(socket->IsSending());
    EXPECT_EQ(socket->PendingFrames(), 0u);
}

TEST_P(WebSocketSchemeTest, ServerCloseCodesAreReported) {
    // 4000 lies in the range that applications may use freely and has no enum value of its own, so
    // it is reported as Undefined.
    const std::vector<std::pair<uint16_t, WebSocketCloseCode>> cases = {
        {1000, WebSocketCloseCode::Normal},
        {1001, WebSocketCloseCode::Away},
        {4000, WebSocketCloseCode::Undefined},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        support::LoopbackWsServer server({.tls = GetParam()});
        EventLog log;
        auto socket = Open(server, log);
        server.Close(code);
        ASSERT_TRUE(Until([&] { return log.closes == 1; }));
        EXPECT_THAT(log.events, ElementsAre("open", "close:" + std::to_string(static_cast<int>(expected))));
        EXPECT_EQ(log.closeText, "WebSocketMessageType.Close");
        EXPECT_EQ(socket->State(), WebSocketState::Closed);
        // More ticks after the close, so that a repeated event would be counted.
        support::TickFor(*engine, 0.05);
        EXPECT_EQ(log.closes, 1);
    }
}

TEST_P(WebSocketSchemeTest, ClientCloseSendsNormalAfterFlushedSends) {
    support::LoopbackWsServer server({.tls = GetParam()});
    EventLog log;
    auto socket = Open(server, log);
    socket->Send("a");
    socket->Send("b");
    socket->Send(std::vector<uint8_t>(100000, 9));
    // Drains the queue within this call, without a tick from the test. Flushing before Close means
    // the expected order does not depend on what Close does with frames that still wait.
    EXPECT_TRUE(socket->FlushSends(std::chrono::milliseconds(5000)));
    EXPECT_EQ(socket->PendingFrames(), 0u);
    socket->Close();
    ASSERT_TRUE(Until([&] { return server.ReceivedCloseCode().has_value(); }));
    EXPECT_THAT(server.Events(), ElementsAre("text:a", "text:b", "binary:100000", "close:1000"));
}

TEST_P(WebSocketSchemeTest, MessageOverTheLimitClosesWithTooBig) {
    support::LoopbackWsServer server({.tls = GetParam()});
    EventLog log;
    auto socket = Open(server, log);
    // No fragment is larger than 1 MiB; only the sum of 9 MiB passes the limit, so the size has to
    // be checked while the message is being put together.
    server.SendBinary(std::vector<uint8_t>(9 * 1024 * 1024, 1), {1024 * 1024});
    // Waits up to 20 seconds instead of 10 because of the amount of data.
    ASSERT_TRUE(Until([&] { return log.closes == 1; }, 20));
    EXPECT_THAT(log.events, ElementsAre("open", "close:1009")) << log.closeText;
    // The code has to reach the server as well, not just the local close event.
    ASSERT_TRUE(Until([&] { return server.ReceivedCloseCode().has_value(); }));
    EXPECT_EQ(*server.ReceivedCloseCode(), 1009);
}

TEST_P(WebSocketSchemeTest, RequestHeadersReachTheServer) {
    support::LoopbackWsServer server({.tls = GetParam()});
    EventLog log;
    // Built by hand because Open passes neither a path nor headers.
    auto socket =
        std::make_shared<WebSocket>(server.Url("/8056/"), std::map<std::string, std::string>{{"X-Token", "t1"}});
    log.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(Until([&] { return log.Has("open"); }));
    EXPECT_EQ(server.LastRequestHeaders()["X-Token"], "t1");
}

// Failed connects raise the error and then the close event with Abnormal; the socket ends closed.
TEST_F(NetTest, FailedConnectsRaiseErrorThenAbnormalClose) {
    uint16_t closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The acceptor is closed at the end of this
        // block, so nothing is listening when the client tries that port.
        boost::asio::io_context context;
        boost::asio::ip::tcp::acceptor acceptor(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closedPort = acceptor.local_endpoint().port();
    }
    // The servers live through the whole loop because the addresses below contain their ports.
    support::LoopbackWsServer refusing({.refuseUpgrade = true});
    support::LoopbackWsServer untrusted({.tls = support::ServerTls::Untrusted});
    support::LoopbackWsServer wrongHost({.tls = support::ServerTls::WrongHost});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"closed port", "ws://127.0.0.1:" + std::to_string(closedPort) + "/"},
        {"refused upgrade", refusing.Url()},
        {"untrusted certificate", untrusted.Url()},
        {"wrong host", wrongHost.Url()},
    };
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        EventLog log;
        auto socket = std::make_shared<WebSocket>(url);
        log.Attach(*socket);
        socket->Connect();
        ASSERT_TRUE(Until([&] { return log.closes == 1; }));
        // There is no "open" entry: an attempt that fails must not look like a connection that was
        // lost later.
        EXPECT_THAT(log.events, ElementsAre("error", "close:1006"));
        EXPECT_THAT(log.closeText, StartsWith("WebSocketException: "));
        EXPECT_EQ(socket->State(), WebSocketState::Closed);
    }
    // Both certificates fail during the TLS handshake, so no WebSocket connection is ever counted
    // on these servers.
    EXPECT_EQ(untrusted.Connections(), 0u);
    EXPECT_EQ(wrongHost.Connections(), 0u);
}

// A peer that takes the TCP connection and never answers the upgrade: the attempt fails within the bound.
TEST_F(NetTest, AConnectThatHangsFailsAfterTheTimeOut) {
    boost::asio::io_context context;
    // Listens but never accepts. The system still completes the TCP connection from the backlog,
    // so the client gets through and then waits for an answer to its upgrade.
    boost::asio::ip::tcp::acceptor silent(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
    // The timeout is shared by all sockets, so the old value has to be put back.
    const auto saved = WebSocket::ConnectTimeout;
    WebSocket::ConnectTimeout = std::chrono::milliseconds(300);
    EventLog log;
    auto socket = std::make_shared<WebSocket>("ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/");
    log.Attach(*socket);
    socket->Connect();
    // Restored before the wait, so a failed assertion below cannot leave 300 ms behind for other
    // tests. It also means that the attempt has to take its bound when Connect is called.
    WebSocket::ConnectTimeout = saved;
    ASSERT_TRUE(Until([&] { return log.closes == 1; }, 5));
    EXPECT_THAT(log.events, ElementsAre("error", "close:1006"));
    EXPECT_THAT(log.errorText, HasSubstr("timeout"));
}

TEST_F(NetTest, CloseBeforeOpenSendsNothingAndASecondCloseDoesNothing) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = std::make_shared<WebSocket>(server.Url());
    log.Attach(*socket);
    // With no connection there is nothing to report: the state is Closed at once, before any tick,
    // and no close event follows.
    socket->Close();
    socket->Close();
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    support::TickFor(*engine, 0.1);
    EXPECT_EQ(server.Accepted(), 0u);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(NetTest, CloseWhileConnectingEndsTheAttempt) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = std::make_shared<WebSocket>(server.Url());
    log.Attach(*socket);
    socket->Connect();
    // Called before any tick, so the attempt is still under way. It ends with the same error and
    // 1006 as a connect that failed by itself.
    socket->Close();
    ASSERT_TRUE(Until([&] { return log.closes == 1; }));
    EXPECT_THAT(log.events, ElementsAre("error", "close:1006"));
    EXPECT_TRUE(server.Events().empty());
}

TEST_F(NetTest, MessageInFlightIsDroppedAfterClose) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = std::make_shared<WebSocket>(server.Url());
    log.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(Until([&] { return log.Has("open"); }));
    server.SendText("late");
    // Sleeps instead of ticking: the message has time to arrive, but no handler can run until the
    // socket has been closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    socket->Close();
    ASSERT_TRUE(Until([&] { return server.ReceivedCloseCode().has_value(); }));
    support::TickFor(*engine, 0.1);
    EXPECT_FALSE(log.Has("message:late"));
    EXPECT_EQ(*server.ReceivedCloseCode(), 1000);
}

TEST_F(NetTest, PeerThatStopsReadingClosesWithServerError) {
    support::LoopbackWsServer server({.stopReading = true});
    EventLog log;
    auto socket = std::make_shared<WebSocket>(server.Url());
    log.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(Until([&] { return log.Has("open"); }));
    // 32 MiB is more than the socket buffers take while the server reads nothing, so this write
    // gets stuck and the next frame waits behind it.
    socket->Send(std::vector<uint8_t>(32 * 1024 * 1024, 5));
    socket->Send(std::vector<uint8_t>(10, 5));
    ASSERT_TRUE(Until([&] { return log.closes == 1; }));
    // The stuck write has to be given up within the ten seconds that Until allows.
    EXPECT_THAT(log.events, ElementsAre("open", "close:1011"));
    EXPECT_EQ(log.closeText, "");
    EXPECT_FALSE(socket->IsSending());
    // The small frame that was waiting is dropped with the stuck one.
    EXPECT_EQ(socket->PendingFrames(), 0u);
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
}

TEST_F(NetTest, WriteOnALostLinkClosesOnceAndClearsTheSendFlag) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = std::make_shared<WebSocket>(server.Url());
    log.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(Until([&] { return log.Has("open"); }));
    server.Cut();
    // Sent right after the cut with no tick in between, so the client has had no chance to raise
    // its close event yet.
    socket->Send("into the void");
    // Waits for both conditions, since the close event and the emptied queue need not come in the
    // same tick.
    ASSERT_TRUE(Until([&] { return log.closes == 1 && socket->PendingFrames() == 0; }));
    EXPECT_THAT(log.events, ElementsAre("open", "close:1006"));
    EXPECT_FALSE(socket->IsSending());
    // A send on the closed socket must not stay in the queue, leave the send flag set or raise a
    // second close.
    socket->Send("again");
    ASSERT_TRUE(Until([&] { return socket->PendingFrames() == 0; }));
    EXPECT_FALSE(socket->IsSending());
    EXPECT_EQ(log.closes, 1);
}

TEST_F(NetTest, OnlyWsAndWssAddressesAreAccepted) {
    // The first two have a scheme that is not accepted, and the message names it. The last has no
    // scheme at all and is reported as an invalid address.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1/", "Unsupported protocol: http"},
        {"ftp://127.0.0.1/", "Unsupported protocol: ftp"},
        {"no address", "Invalid URI: no address"},
    };
    for (const auto& [url, message] : cases) {
        try {
            WebSocket socket(url);
            // Reached only when the constructor does not throw. An exception of another type
            // leaves the test and fails it too.
            ADD_FAILURE() << url;
        } catch (const runtime::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // The scheme is accepted in any case of letters. Constructing the socket does not connect it,
    // so the host need not exist.
    EXPECT_NO_THROW(WebSocket("WSS://Example.com:9/x"));
}

TEST(WebSocketHelpersTest, CloseCodesAndErrorCodes) {
    using Tavorin::WebSocketHelpers;
    // 1012 and 1014 lie between the known codes 1011 and 1015 and still give Undefined, so a plain
    // range check would not be enough.
    const std::vector<std::pair<int, WebSocketCloseCode>> closes = {
        {0, WebSocketCloseCode::NotSet},         {1000, WebSocketCloseCode::Normal},
        {1011, WebSocketCloseCode::ServerError}, {1015, WebSocketCloseCode::TlsHandshakeFailure},
        {1012, WebSocketCloseCode::Undefined},   {1014, WebSocketCloseCode::Undefined},
        {4000, WebSocketCloseCode::Undefined},   {-1, WebSocketCloseCode::Undefined},
    };
    for (const auto& [code, expected] : closes)
        EXPECT_EQ(WebSocketHelpers::ParseCloseCodeEnum(code), expected) << code;

    // -1 to -7 have a text each. Numbers outside that range, here -8 and 0, share "Unknown error."
    // and the type name that -1 has.
    const std::vector<std::tuple<int, std::string, std::string>> errors = {
        {-1, "WebSocketUnexpectedException", "WebSocket instance not found."},
        {-2, "WebSocketInvalidStateException", "WebSocket is already connected or in connecting state."},
        {-3, "WebSocketInvalidStateException", "WebSocket is not connected."},
        {-4, "WebSocketInvalidStateException", "WebSocket is already closing."},
        {-5, "WebSocketInvalidStateException", "WebSocket is already closed."},
        {-6, "WebSocketInvalidStateException", "WebSocket is not in open state."},
        {-7, "WebSocketInvalidArgumentException",
         "Cannot close WebSocket. An invalid code was specified or reason is too long."},
        {-8, "WebSocketUnexpectedException", "Unknown error."},
        {0, "WebSocketUnexpectedException", "Unknown error."},
    };
    for (const auto& [code, type, message] : errors) {
        auto e = WebSocketHelpers::GetErrorMessageFromCode(code, nullptr);
        EXPECT_EQ(std::string(e->TypeName()), type) << code;
        // The full text is the type name, a colon with a space, and the message. The failed
        // connects above look for a prefix of this form in the close text.
        EXPECT_EQ(WebSocketHelpers::FullText(*e), type + ": " + message);
    }
    // A standard exception has no type name of this kind, so its text starts with the plain word
    // "Exception".
    EXPECT_EQ(WebSocketHelpers::FullText(std::runtime_error("x")), "Exception: x");
}

}  // namespace
}  // namespace server_test
