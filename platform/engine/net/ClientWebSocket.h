#pragma once
// The engine's client WebSocket transport, over TCP ("ws") or TLS ("wss"), on Boost.Beast. Every completion runs
// on the io_context it was made with (the main-thread executor's), so callers see them on the main thread.
//
// TLS verifies the certificate chain (system store plus an optional extra CA file) and the host name, with SNI.
// Resolve, TCP connect, TLS and the upgrade together are bounded by the connect time-out; a message over the
// size limit fails the read with beast's message_too_big after a close frame 1009 went out.
//
// At most one receive and one send run at a time (the caller serialises them); a close may run beside a receive.
// A token that is cancelled aborts the connection; operations started on a cancelled token fail with
// operation_aborted. Dispose lets a close handshake already under way finish (it is bounded too) and otherwise
// drops the connection at once.
#include <boost/asio/io_context.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/net/CancellationToken.h"
#include "platform/engine/net/Uri.h"

namespace engine {

enum class WebSocketTransportState { None, Connecting, Open, CloseSent, CloseReceived, Closed, Aborted };
enum class WebSocketMessageType { Text = 0, Binary = 1, Close = 2 };

struct WebSocketReceiveResult {
    size_t count = 0;
    bool endOfMessage = false;
    WebSocketMessageType messageType = WebSocketMessageType::Text;
    // For a close: the peer's status (1005 when its frame carried none) and description.
    int closeStatus = 0;
    std::string closeStatusDescription;
};

struct ClientWebSocketOptions {
    std::string extraCaFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds closeTimeout{5000};
    size_t maxMessageSize = 8 * 1024 * 1024;
};

class ClientWebSocket : public std::enable_shared_from_this<ClientWebSocket> {
public:
    using Completion = std::function<void(const boost::system::error_code&)>;
    using ReceiveCompletion = std::function<void(const boost::system::error_code&, const WebSocketReceiveResult&)>;

    static std::shared_ptr<ClientWebSocket> Create(boost::asio::io_context& context, ClientWebSocketOptions options);
    ~ClientWebSocket();

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Only "ws" and "wss" addresses; another scheme fails with invalid_argument.
    void ConnectAsync(const Uri& uri, const CancellationToken& token, Completion done);
    WebSocketTransportState State() const { return state_; }

    // Reads what has arrived of the current message into the caller's range, which must stay alive until done.
    void ReceiveAsync(uint8_t* buffer, size_t size, const CancellationToken& token, ReceiveCompletion done);
    void SendAsync(std::shared_ptr<const std::vector<uint8_t>> bytes, WebSocketMessageType type, bool endOfMessage,
                   const CancellationToken& token, Completion done);
    // Sends a close frame and waits for the peer's (bounded by the close time-out).
    void CloseAsync(uint16_t status, const std::string& description, const CancellationToken& token, Completion done);
    // Starts the close handshake and completes at once, without waiting for the peer's answer (the receive in
    // progress reads it); the close frame still goes out when the socket is disposed right after.
    void CloseOutputAsync(uint16_t status, const std::string& description, const CancellationToken& token,
                          Completion done);
    // Drops the connection now; pending operations complete with operation_aborted.
    void Abort();
    void Dispose();

    // Whole messages whose writing every client socket of the process has started; a test's loopback server compares it
    // with the count it has handled to tell when the link is quiet.
    static uint64_t MessagesSent();

    class Channel;

private:
    ClientWebSocket(boost::asio::io_context& context, ClientWebSocketOptions options);
    void Fail(Completion done, boost::system::error_code ec);
    void StartClose(uint16_t status, const std::string& description, const CancellationToken& token, Completion done,
                    bool waitForAnswer);

    boost::asio::io_context& context_;
    ClientWebSocketOptions options_;
    std::map<std::string, std::string> headers_;
    std::shared_ptr<void> tlsContext_;  // keeps the TLS context alive as long as the stream uses it
    std::unique_ptr<Channel> channel_;
    WebSocketTransportState state_ = WebSocketTransportState::None;
    bool disposed_ = false;
    bool closeInFlight_ = false;
};

}  // namespace engine
