#pragma once
// The program's client socket for the game-server link: one object per connection attempt, always held by a
// std::shared_ptr (make it with std::make_shared), which every operation in progress shares, so the socket lives
// until its last operation ends. It runs on the engine's main-thread executor: every event is raised on the main
// thread, from the executor's poll.
//
// Events: open; each whole text message (UTF-8) or binary message, fragments joined in arrival order; error;
// close (raised at most once per socket). A message over 8 MiB closes the connection with 1009 and the close
// event says TooBig.
//
// Sends: each send yields to a later turn, then writes one frame at a time; frames that find a write in progress
// wait in order. A write that has not finished 1,000 ms after it began drops the connection (close event
// ServerError, empty text); that frame and the waiting ones are lost. A failed write closes the connection
// (close event Abnormal). A send of 0 bytes sends nothing.
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/net/CancellationToken.h"
#include "platform/engine/net/ClientWebSocket.h"
#include "platform/engine/net/Uri.h"
#include "server/websocket/IWebSocket.h"

namespace Tavorin {

class WebSocket : public IWebSocket, public std::enable_shared_from_this<WebSocket> {
public:
    using ByteRange = std::shared_ptr<const std::vector<uint8_t>>;

    static constexpr size_t ReceiveBufferSize = 6144;
    static constexpr size_t MaxMessageSize = 8 * 1024 * 1024;
    static constexpr std::chrono::milliseconds SendLockTimeout{1000};
    // Resolve, TCP, TLS and the upgrade together; tests shorten it.
    static inline std::chrono::milliseconds ConnectTimeout{10000};

    // Throws runtime::ArgumentException "Unsupported protocol: <scheme>" for a scheme other than ws and wss, and
    // for a text that is no address. Needs a running engine.
    explicit WebSocket(const std::string& url, std::map<std::string, std::string> headers = {});
    ~WebSocket() override;

    // Connects, then runs the receive loop until the connection ends. Callers start it and do not wait.
    void Connect();
    void Send(const std::string& message);
    void Send(const std::vector<uint8_t>& bytes);
    void Close();
    // Writes every frame already handed to the socket (yielded or waiting) before returning, running the main
    // thread's network work for at most `limit`. True when none is left. Not from inside an executor handler.
    bool FlushSends(std::chrono::milliseconds limit);

    WebSocketState State() const override;
    void CancelConnection();
    void ClearReceiveEvent();

    void AddOnOpen(const WebSocketOpenEventHandler& handler) override { OnOpenEvent.Add(handler); }
    void RemoveOnOpen(const WebSocketOpenEventHandler& handler) override { OnOpenEvent.Remove(handler); }
    void AddOnMessage(const WebSocketMessageEventHandler& handler) override { OnMessageEvent.Add(handler); }
    void RemoveOnMessage(const WebSocketMessageEventHandler& handler) override { OnMessageEvent.Remove(handler); }
    void AddOnBinary(const WebSocketBinaryEventHandler& handler) override { OnBinaryEvent.Add(handler); }
    void RemoveOnBinary(const WebSocketBinaryEventHandler& handler) override { OnBinaryEvent.Remove(handler); }
    void AddOnError(const WebSocketErrorEventHandler& handler) override { OnErrorEvent.Add(handler); }
    void RemoveOnError(const WebSocketErrorEventHandler& handler) override { OnErrorEvent.Remove(handler); }
    void AddOnClose(const WebSocketCloseEventHandler& handler) override { OnCloseEvent.Add(handler); }
    void RemoveOnClose(const WebSocketCloseEventHandler& handler) override { OnCloseEvent.Remove(handler); }

    // Whether a frame is being written, and how many frames handed to the socket are not written yet.
    bool IsSending() const;
    size_t PendingFrames() const { return pendingFrames; }

    engine::Uri uri;
    std::map<std::string, std::string> headers;

private:
    struct YieldedSend {
        engine::WebSocketMessageType type;
        ByteRange range;
        bool started = false;
    };

    std::shared_ptr<engine::ClientWebSocket> NewPlatformSocket();
    void OnConnected(const boost::system::error_code& ec);
    void ReceiveMessage();
    void ReceivePart();
    void OnReceived(const boost::system::error_code& ec, const engine::WebSocketReceiveResult& result);
    void RefuseTooBig();
    void FailReceive(const std::exception& e, WebSocketCloseCode code);
    void EndConnect();
    void RaiseClose(WebSocketCloseCode code, const std::string& message);

    void SendStep(engine::WebSocketMessageType type, ByteRange range);
    void RunYielded(std::shared_ptr<YieldedSend> send);
    void StartSend(engine::WebSocketMessageType type, ByteRange range);
    void Write(engine::WebSocketMessageType type, ByteRange range);
    void OnWritten(engine::WebSocketMessageType type, const boost::system::error_code& ec);
    void OnWriteTimeout();
    size_t DropQueued();

    WebSocketEvent<WebSocketOpenEventHandler> OnOpenEvent;
    WebSocketEvent<WebSocketMessageEventHandler> OnMessageEvent;
    WebSocketEvent<WebSocketBinaryEventHandler> OnBinaryEvent;
    WebSocketEvent<WebSocketErrorEventHandler> OnErrorEvent;
    WebSocketEvent<WebSocketCloseEventHandler> OnCloseEvent;

    mutable std::mutex Lock;
    std::shared_ptr<engine::ClientWebSocket> m_Socket;
    std::optional<engine::CancellationTokenSource> m_TokenSource;
    engine::CancellationToken m_CancellationToken;
    bool isDispose = false;
    bool isSending = false;
    std::deque<ByteRange> sendTextQueue;
    std::deque<ByteRange> sendBytesQueue;
    std::vector<uint8_t> temReceiveBuffer;

    std::vector<uint8_t> message;
    std::deque<std::shared_ptr<YieldedSend>> yielded;
    std::optional<boost::asio::steady_timer> writeTimer;
    uint64_t writeSerial = 0;
    size_t pendingFrames = 0;
    bool closeRaised = false;
};

}  // namespace Tavorin
