#pragma once
// A scriptable WebSocket server on 127.0.0.1 for tests, plain or TLS, on its own thread; it stops with the object.
//
//   support::LoopbackWsServer server({.tls = support::ServerTls::Trusted});
//   auto socket = std::make_shared<Tavorin::WebSocket>(server.Url());
//   server.SendText(std::string(10000, 'a'), {4000, 4000});     // to the latest connection, in three frames
//   server.Close(4000);
//
// Commands go to the latest accepted connection, in order, once it has been upgraded. What the server received
// is recorded: whole messages, the close frame's code, the request headers. A server that answers its peers (the
// development server) reads each message in `onMessage` on the server's thread and answers the connection it came
// from with SendTextTo / SendBinaryTo.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/TestCertificates.h"

namespace support {

struct ReceivedMessage;

struct LoopbackWsOptions {
    ServerTls tls = ServerTls::None;
    bool refuseUpgrade = false;  // answers the upgrade request with 403
    bool echo = false;           // sends every message back as it came
    bool stopReading = false;    // never reads after the upgrade, with a small receive buffer
    // The certificate of a TLS server; empty for the generated test certificate of `tls`.
    CertificatePair certificate{};
    // Called on the server's thread with every whole message, after it was recorded.
    std::function<void(const ReceivedMessage&)> onMessage{};
};

struct ReceivedMessage {
    bool text = true;
    std::string data;
    size_t connection = 0;  // 1 for the first upgraded connection, and so on
};

class LoopbackWsServer {
public:
    explicit LoopbackWsServer(LoopbackWsOptions options = {});
    ~LoopbackWsServer();
    LoopbackWsServer(const LoopbackWsServer&) = delete;
    LoopbackWsServer& operator=(const LoopbackWsServer&) = delete;

    uint16_t Port() const { return port_; }
    // "ws://127.0.0.1:<port>/path" or "wss://127.0.0.1:<port>/path".
    std::string Url(const std::string& path = "/") const;

    // Sends one message; `fragments` are the sizes of the leading frames, the rest goes in the last one.
    void SendText(const std::string& text, std::vector<size_t> fragments = {});
    void SendBinary(const std::vector<uint8_t>& bytes, std::vector<size_t> fragments = {});
    void Close(uint16_t code, const std::string& reason = "");
    // Drops the TCP connection without a close frame.
    void Cut();
    // From now on every message is taken off the wire unread: not recorded, not handed to onMessage (counted as
    // handled), never answered, as on a link whose far end has stopped reading. A close frame still ends it.
    void DropIncoming();
    // The same to one connection (its number in ReceivedMessage); nothing when it has gone.
    void SendTextTo(size_t connection, const std::string& text);
    void SendBinaryTo(size_t connection, const std::string& bytes);

    // True when, on the server's thread, every queued write has gone out and no connection has bytes waiting to be
    // read: what the peer sent has been read and answered. False when the server's thread does not answer within
    // `timeoutSeconds`.
    bool Quiet(double timeoutSeconds = 5.0) const;
    // Whole messages written to the peers, and received messages whose onMessage has returned or that were
    // dropped unread.
    size_t Written() const;
    size_t Handled() const;

    // Records, safe from the test thread.
    size_t Connections() const;  // upgraded connections
    size_t Accepted() const;     // TCP connections, upgraded or not
    std::vector<ReceivedMessage> Messages() const;
    std::optional<int> ReceivedCloseCode() const;
    std::map<std::string, std::string> LastRequestHeaders() const;
    // Every frame event in order: "text:<data>", "binary:<size>", "close:<code>".
    std::vector<std::string> Events() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
    uint16_t port_ = 0;
};

}  // namespace support
