// The client against a third-party WebSocket implementation (Debian's python3-websockets), run as a child
// process on 127.0.0.1 that serves one connection and exits by itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "server/websocket/WebSocket.h"
#include "tests/server/WebSocketFixture.h"

namespace server_test {
namespace {

using Tavorin::WebSocket;
using ::testing::ElementsAre;

// Each test starts the interpreter at this path with a script, reads the port from the first line
// it prints and connects a socket to that port. The test then compares the recorded events with
// what the script was told to do. A Peer is checked with Ready before its address is used, and it
// is declared before the log and the socket, so it is destroyed after them.
constexpr const char* kPython = "/usr/bin/python3";

class Peer {
public:
    // Blocks until the child prints its first line, so the port is known once the constructor
    // returns. The tls flag adds the certificate options here and selects the scheme in Url.
    explicit Peer(const std::string& arguments, bool tls = false) : tls_(tls) {
        const std::string script = std::string(GLIMWICK_ASSETS_DIR) + "/../tests/support/ws_peer.py";
        std::string options;
        if (tls) {
            const auto& pair = support::TestCertificates::Get().trusted;
            options = "--tls " + pair.certificate + " " + pair.key + " ";
        }
        pipe_ = ::popen((std::string(kPython) + " " + script + " " + options + arguments).c_str(), "r");
        // atoi stops at the line end, so "40123\n" gives 40123. Output that is not a number gives
        // 0, which Ready rejects, as it does when nothing is printed.
        char line[32] = {};
        if (pipe_ && std::fgets(line, sizeof line, pipe_))
            port_ = std::atoi(line);
    }
    ~Peer() {
        // pclose waits for the child to exit, so no process is left behind for the next test.
        if (pipe_)
            ::pclose(pipe_);
    }
    std::string Url() const { return std::string(tls_ ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool Ready() const { return port_ > 0; }

private:
    bool tls_ = false;
    FILE* pipe_ = nullptr;
    int port_ = 0;
};

class WebSocketPeerTest : public NetTest {
protected:
    void SetUp() override {
        // The path is tested first, so no shell is started when there is no interpreter. A failed
        // import gives a non-zero status and skips the test instead of failing it.
        if (!std::filesystem::exists(kPython) ||
            std::system((std::string(kPython) + " -c 'import websockets' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "python3-websockets is not installed (scripts/install-deps)";
    }

    // The log is attached before Connect so that the open event cannot be missed. A close also
    // ends the wait, so a refused connection shows at once instead of after ten seconds.
    std::shared_ptr<WebSocket> Open(const Peer& peer, EventLog& log) {
        auto socket = std::make_shared<WebSocket>(peer.Url());
        log.Attach(*socket);
        socket->Connect();
        EXPECT_TRUE(Until([&] { return log.Has("open") || log.closes > 0; }));
        return socket;
    }
};

class WebSocketPeerSchemeTest : public WebSocketPeerTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Schemes, WebSocketPeerSchemeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "wss" : "ws"; });

TEST_P(WebSocketPeerSchemeTest, EchoesTextAndBinaryInOrder) {
    Peer peer("echo", GetParam());
    ASSERT_TRUE(peer.Ready());
    EventLog log;
    auto socket = Open(peer, log);
    socket->Send("hello");
    socket->Send(std::string(10000, 'z'));
    socket->Send(std::vector<uint8_t>{0, 1, 2});
    ASSERT_TRUE(Until([&] { return log.messages.size() == 3; }));
    EXPECT_THAT(log.events, ElementsAre("open", "message:hello", "message:10000", "binary:3"));
    // Our own close ends the receive in progress: one close event, whatever its code.
    socket->Close();
    ASSERT_TRUE(Until([&] { return log.closes == 1; }));
    // Keeps ticking after the first close, so that a second close event would have time to show
    // up.
    support::TickFor(*engine, 0.05);
    EXPECT_EQ(log.closes, 1);
}

TEST_F(WebSocketPeerTest, FragmentedMessageArrivesWhole) {
    // Four fragments of 5000 characters, each with its own letter, have to arrive as one message
    // of 20000; a lost or swapped fragment would change the text.
    Peer peer("fragments 5000 4");
    ASSERT_TRUE(peer.Ready());
    EventLog log;
    auto socket = Open(peer, log);
    ASSERT_TRUE(Until([&] { return log.messages.size() == 1; }));
    EXPECT_EQ(log.messages[0],
              std::string(5000, 'a') + std::string(5000, 'b') + std::string(5000, 'c') + std::string(5000, 'd'));
    socket->Close();
    EXPECT_TRUE(Until([&] { return log.closes == 1; }));
}

TEST_F(WebSocketPeerTest, CloseWithACode) {
    // The second number is the code the client reports: 1001 comes through unchanged, while 4001
    // is reported as 1004.
    for (const auto& [code, expected] : std::vector<std::pair<int, int>>{{1001, 1001}, {4001, 1004}}) {
        // Every round needs its own child, since one serves a single connection.
        Peer peer("close " + std::to_string(code));
        ASSERT_TRUE(peer.Ready());
        EventLog log;
        auto socket = Open(peer, log);
        ASSERT_TRUE(Until([&] { return log.closes == 1; }));
        EXPECT_THAT(log.events, ElementsAre("open", "close:" + std::to_string(expected)));
        EXPECT_EQ(log.closeText, "WebSocketMessageType.Close");
    }
}

}  // namespace
}  // namespace server_test
