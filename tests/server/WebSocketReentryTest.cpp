// Handlers that re-enter the socket: close or send from inside an event, handlers removed and added while an
// event is being delivered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "server/websocket/WebSocket.h"
#include "tests/server/WebSocketFixture.h"
#include "tests/support/LoopbackWsServer.h"

namespace server_test {
namespace {

using Tavorin::WebSocket;
using Tavorin::WebSocketCloseCode;
using Tavorin::WebSocketMessageEventHandler;
using ::testing::ElementsAre;
using Sender = std::shared_ptr<WebSocket>;

// Sockets are opened against a loopback server with an EventLog attached, and the handlers under
// test are added once the socket is open. They therefore run after the log's own handler, which
// has already recorded the event when they close, send or change the handler list. Each test then
// ticks for a while after the main event, so that a late or repeated call would be seen.
class WebSocketReentryTest : public NetTest {
protected:
    std::shared_ptr<WebSocket> Open(support::LoopbackWsServer& server, EventLog& log) {
        auto socket = std::make_shared<WebSocket>(server.Url());
        log.Attach(*socket);
        socket->Connect();
        EXPECT_TRUE(Until([&] { return log.Has("open"); }));
        return socket;
    }
};

TEST_F(WebSocketReentryTest, CloseFromInsideAMessageStopsDelivery) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = Open(server, log);
    int calls = 0;
    socket->AddOnMessage(WebSocketMessageEventHandler::Lambda(this, [&](const Sender& sender, const std::string&) {
        ++calls;
        sender->Close();
        // The second call finds the socket already closing and must have no effect, even from
        // inside the handler.
        sender->Close();
    }));
    server.SendText("one");
    // Sent without a tick in between, so "two" can already be on its way when the handler for
    // "one" closes the socket.
    server.SendText("two");
    ASSERT_TRUE(Until([&] { return server.ReceivedCloseCode().has_value(); }));
    support::TickFor(*engine, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(log.Has("message:two"));
    EXPECT_EQ(*server.ReceivedCloseCode(), 1000);
    // A close from our side may end with or without a close event, but never with two.
    EXPECT_LE(log.closes, 1);
}

TEST_F(WebSocketReentryTest, SendFromInsideAMessageAndFromInsideTheClose) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = Open(server, log);
    socket->AddOnMessage(WebSocketMessageEventHandler::Lambda(
        this, [](const Sender& sender, const std::string& data) { sender->Send("re:" + data); }));
    int closeCalls = 0;
    socket->AddOnClose(Tavorin::WebSocketCloseEventHandler::Lambda(
        this, [&](const Sender& sender, WebSocketCloseCode, const std::string&) {
            ++closeCalls;
            // The connection is over at this point. The send must not leave a frame waiting, and
            // the close must not raise the event again.
            sender->Send("after close");
            sender->Close();
        }));
    server.SendText("ping");
    ASSERT_TRUE(Until([&] { return !server.Messages().empty(); }));
    EXPECT_EQ(server.Messages()[0].data, "re:ping");
    server.Close(1000);
    // The closing condition includes PendingFrames because the frame sent from the close handler
    // has to be gone too.
    ASSERT_TRUE(Until([&] { return closeCalls == 1 && socket->PendingFrames() == 0; }));
    support::TickFor(*engine, 0.05);
    EXPECT_EQ(closeCalls, 1);
    EXPECT_FALSE(socket->IsSending());
}

// A handler that removes and re-adds itself, and one that removes its neighbour: each entry of the list as it
// stood is called once per message; the changes count from the next message.
TEST_F(WebSocketReentryTest, HandlersChangedDuringDeliveryRunOncePerEvent) {
    support::LoopbackWsServer server;
    EventLog log;
    auto socket = Open(server, log);
    std::vector<std::string> calls;
    // Declared before they are assigned because the lambdas capture them by reference: self names
    // itself, and remover names neighbour, which is set only later.
    WebSocketMessageEventHandler self, neighbour, remover;
    self = WebSocketMessageEventHandler::Lambda(this, [&](const Sender& sender, const std::string& data) {
        calls.push_back("self:" + data);
        // Taking itself out and back in moves self to the end of the list, behind the handlers
        // that followed it.
        sender->RemoveOnMessage(self);
        sender->AddOnMessage(self);
    });
    remover = WebSocketMessageEventHandler::Lambda(this, [&](const Sender& sender, const std::string& data) {
        calls.push_back("remover:" + data);
        sender->RemoveOnMessage(neighbour);
    });
    neighbour = WebSocketMessageEventHandler::Lambda(
        this, [&](const Sender&, const std::string& data) { calls.push_back("neighbour:" + data); });
    socket->AddOnMessage(self);
    socket->AddOnMessage(remover);
    socket->AddOnMessage(neighbour);
    server.SendText("1");
    server.SendText("2");
    ASSERT_TRUE(Until([&] { return log.messages.size() == 2; }));
    // Leaving the log's handler aside, the list starts as self, remover, neighbour, and all three
    // run for "1". Self then stands at the end and neighbour is gone, which leaves remover, self
    // for "2".
    EXPECT_THAT(calls, ElementsAre("self:1", "remover:1", "neighbour:1", "remover:2", "self:2"));
}

// Random operations from inside the handlers of an echoing server: every event ends, each handler of the list as
// it stood runs at most once per event, at most one close event, and nothing freed is touched.
TEST_F(WebSocketReentryTest, RandomOperationsFromInsideHandlers) {
    // A new seed for each run; the trace prints it with a failure, so the same choices can be
    // drawn again by setting it here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    support::LoopbackWsServer server({.echo = true});
    EventLog log;
    auto socket = Open(server, log);

    struct Slot {
        WebSocketMessageEventHandler handler;
        // Mirrors whether the socket holds this handler. It keeps a handler from being added
        // twice, so a second call within one event can only come from the delivery itself.
        bool added = false;
        int callsThisEvent = 0;
    };
    // Has its final size before the handlers are made, since they reach their slots by index
    // through a reference to this vector.
    std::vector<Slot> slots(6);
    int events = 0;
    int sent = 0;
    bool closed = false;
    bool tooMany = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].handler = WebSocketMessageEventHandler::Lambda(this, [&, i](const Sender& sender, const std::string&) {
            if (++slots[i].callsThisEvent > 1)
                tooMany = true;
            // Can be the running handler's own slot, so handlers also remove themselves during a
            // call.
            const size_t other = random() % slots.size();
            switch (random() % 6) {
                case 0:
                    // Called even when the handler is not in the list, so removing an absent one
                    // has to be harmless.
                    sender->RemoveOnMessage(slots[other].handler);
                    slots[other].added = false;
                    break;
                case 1:
                    if (!slots[other].added) {
                        sender->AddOnMessage(slots[other].handler);
                        slots[other].added = true;
                    }
                    break;
                case 2:
                case 3:
                    // Each echo can make several handlers send again. The cap keeps the traffic
                    // finite.
                    if (sent < 60) {
                        ++sent;
                        sender->Send("m" + std::to_string(sent));
                    }
                    break;
                case 4:
                    // Reached in one of 6 draws and passed in one of 8, so about one call in 48
                    // closes the socket and most runs get through many messages first.
                    if (random() % 8 == 0) {
                        closed = true;
                        sender->Close();
                    }
                    break;
                default:
                    // An empty send puts nothing on the wire, so it is not counted in sent and no
                    // echo is awaited for it.
                    sender->Send(std::string());
                    break;
            }
        });
    }
    // Resets the per-event counts before each message: it is added first and never removed.
    socket->AddOnMessage(WebSocketMessageEventHandler::Lambda(this, [&](const Sender&, const std::string&) {
        ++events;
        for (auto& slot : slots)
            slot.callsThisEvent = 0;
    }));
    for (auto& slot : slots) {
        socket->AddOnMessage(slot.handler);
        slot.added = true;
    }
    // Counts the starting message sent below, so the handlers go on with "m2". Without that first
    // echo no handler would ever run.
    sent = 1;
    socket->Send("m1");
    // The result is ignored on purpose: if the handlers have all been removed, nothing more is
    // sent and the wait just runs out. The checks below hold for that ending too.
    Until([&] { return closed || log.closes > 0 || (sent >= 60 && socket->PendingFrames() == 0 && events >= sent); },
          10);
    socket->Close();
    support::TickFor(*engine, 0.1);
    EXPECT_FALSE(tooMany);
    EXPECT_LE(log.closes, 1);
    EXPECT_GE(events, 1);
}

}  // namespace
}  // namespace server_test
