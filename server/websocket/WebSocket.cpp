/*
 * Runs one connection as chains of asynchronous steps on the main thread's executor. Connect leads
 * to OnConnected, which starts the receive loop: ReceivePart and OnReceived gather a message,
 * raise its event and go round again. A send passes through SendStep, RunYielded, StartSend and
 * Write, and OnWritten starts the next waiting frame. Both chains share the socket, the
 * cancellation token and closeRaised, so a failure in either ends the connection and the close
 * event is not raised twice. Their handlers hold the object shared, so a shared_ptr must own it
 * before Connect or Send is called.
 */
#include "server/websocket/WebSocket.h"

#include <boost/beast/core/error.hpp>
#include <boost/beast/websocket/error.hpp>

#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadExecutor.h"
#include "server/websocket/WebSocketHelpers.h"

namespace Tavorin {

namespace {

using engine::WebSocketMessageType;
using engine::WebSocketTransportState;

engine::MainThreadExecutor& Executor() {
    return engine::Engine::Require().GetMainThreadExecutor();
}

WebSocketException FromError(const boost::system::error_code& ec) {
    return WebSocketException(ec.message());
}

}  // namespace

WebSocket::WebSocket(const std::string& url, std::map<std::string, std::string> headers)
    : headers(std::move(headers)), temReceiveBuffer(ReceiveBufferSize) {
    // Made here so that State and Close have a socket to work on before Connect, which replaces
    // it.
    m_Socket = NewPlatformSocket();
    std::optional<engine::Uri> parsed = engine::Uri::Parse(url);
    if (!parsed)
        throw runtime::ArgumentException("Invalid URI: " + url);
    uri = *parsed;
    if (uri.scheme != "ws" && uri.scheme != "wss")
        throw runtime::ArgumentException("Unsupported protocol: " + uri.scheme);
}

WebSocket::~WebSocket() {
    if (m_Socket)
        m_Socket->Dispose();
}

std::shared_ptr<engine::ClientWebSocket> WebSocket::NewPlatformSocket() {
    engine::ClientWebSocketOptions options;
    options.extraCaFile = Settings::Current().Get("TlsCaFile");
    options.connectTimeout = ConnectTimeout;
    // The socket checks the limit itself as the bytes arrive; the transport's bound only stops a single
    // frame that announces far more.
    options.maxMessageSize = 8 * MaxMessageSize;
    return engine::ClientWebSocket::Create(Executor().Context(), options);
}

void WebSocket::Connect() {
    auto self = shared_from_this();
    m_TokenSource.emplace();
    m_CancellationToken = m_TokenSource->Token();
    m_Socket = NewPlatformSocket();
    for (const auto& [name, value] : headers)
        m_Socket->SetRequestHeader(name, value);
    m_Socket->ConnectAsync(uri, m_CancellationToken,
                           [self](const boost::system::error_code& ec) { self->OnConnected(ec); });
}

void WebSocket::OnConnected(const boost::system::error_code& ec) {
    auto self = shared_from_this();
    try {
        // Thrown so that a failed connect and an exception from an open handler share one path:
        // error event, close event with Abnormal, then teardown.
        if (ec)
            throw FromError(ec);
        OnOpenEvent.Raise(self);
    } catch (const std::exception& e) {
        try {
            OnErrorEvent.Raise(self, e);
            RaiseClose(WebSocketCloseCode::Abnormal, WebSocketHelpers::FullText(e));
        } catch (const std::exception& inner) {
            engine::Debug::LogException(inner);
        }
        EndConnect();
        return;
    }
    ReceiveMessage();
}

void WebSocket::ReceiveMessage() {
    // A handler of the open or message event may have closed the socket, so the state is checked
    // before each new message.
    if (m_Socket->State() != WebSocketTransportState::Open) {
        EndConnect();
        return;
    }
    message.clear();
    ReceivePart();
}

void WebSocket::ReceivePart() {
    auto self = shared_from_this();
    // There is a single receive buffer, so the next receive may start only after OnReceived has
    // copied the bytes out.
    m_Socket->ReceiveAsync(temReceiveBuffer.data(), temReceiveBuffer.size(), m_CancellationToken,
                           [self](const boost::system::error_code& ec, const engine::WebSocketReceiveResult& result) {
                               self->OnReceived(ec, result);
                           });
}

void WebSocket::OnReceived(const boost::system::error_code& ec, const engine::WebSocketReceiveResult& result) {
    auto self = shared_from_this();
    try {
        // The transport's own size limit was hit. It is handled apart from other errors so that
        // the close event says TooBig rather than Abnormal.
        if (ec == boost::beast::websocket::error::message_too_big)
            return FailReceive(FromError(ec), WebSocketCloseCode::TooBig);
        if (ec)
            throw FromError(ec);
        // The buffer holds 6,144 bytes, so a message of 13,000 takes at least three receives, each
        // appended here.
        message.insert(message.end(), temReceiveBuffer.begin(),
                       temReceiveBuffer.begin() + static_cast<std::ptrdiff_t>(result.count));
        // Checked on every part, before the end of the message is known, so a long fragmented
        // message is stopped early. Exactly 8,388,608 bytes pass; one more is refused.
        if (message.size() > MaxMessageSize)
            return RefuseTooBig();
        if (!result.endOfMessage)
            return ReceivePart();
        if (result.messageType == WebSocketMessageType::Close) {
            // Close raises no close event itself, so the peer's code is reported separately before
            // the teardown.
            Close();
            RaiseClose(WebSocketHelpers::ParseCloseCodeEnum(result.closeStatus), "WebSocketMessageType.Close");
            EndConnect();
            return;
        }
        // The bytes are moved out before the event is raised. An exception from a handler lands in
        // the catch below and ends the connection with Abnormal.
        std::vector<uint8_t> bytes;
        bytes.swap(message);
        if (result.messageType == WebSocketMessageType::Text)
            OnMessageEvent.Raise(self, std::string(bytes.begin(), bytes.end()));
        else
            OnBinaryEvent.Raise(self, bytes);
    } catch (const std::exception& e) {
        return FailReceive(e, WebSocketCloseCode::Abnormal);
    }
    ReceiveMessage();
}

void WebSocket::RefuseTooBig() {
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<uint8_t>().swap(message);
    // The close frame goes out and the peer's answer is awaited (bounded) while the rest of the message is
    // discarded; the token stays uncancelled so that the close handshake can finish.
    m_Socket->CloseOutputAsync(static_cast<uint16_t>(WebSocketCloseCode::TooBig), "", m_CancellationToken,
                               [](const boost::system::error_code&) {});
    m_Socket->Dispose();
    try {
        RaiseClose(WebSocketCloseCode::TooBig,
                   WebSocketHelpers::FullText(
                       WebSocketException("The message is larger than " + std::to_string(MaxMessageSize) + " bytes.")));
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void WebSocket::FailReceive(const std::exception& e, WebSocketCloseCode code) {
    if (m_TokenSource)
        m_TokenSource->Cancel();
    try {
        RaiseClose(code, WebSocketHelpers::FullText(e));
    } catch (const std::exception& inner) {
        engine::Debug::LogException(inner);
    }
    EndConnect();
}

// Tears down without raising an event, so a caller with a reason to report raises the close event
// first. m_Socket stays set, since State and Close still use it afterwards.
void WebSocket::EndConnect() {
    if (m_Socket) {
        if (m_TokenSource)
            m_TokenSource->Cancel();
        m_Socket->Dispose();
    }
}

void WebSocket::RaiseClose(WebSocketCloseCode code, const std::string& text) {
    if (closeRaised)
        return;
    // Set before the handlers run, so neither a handler that leads back here nor a later failure
    // raises the event again; the first reason wins. After a write timeout listeners get
    // ServerError, even if the receive then fails too.
    closeRaised = true;
    OnCloseEvent.Raise(shared_from_this(), code, text);
}

void WebSocket::Send(const std::string& text) {
    SendStep(WebSocketMessageType::Text, std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end()));
}

void WebSocket::Send(const std::vector<uint8_t>& bytes) {
    SendStep(WebSocketMessageType::Binary, std::make_shared<const std::vector<uint8_t>>(bytes));
}

void WebSocket::SendStep(WebSocketMessageType type, ByteRange range) {
    if (range->empty())
        return;
    // Counted from here on, so PendingFrames and FlushSends include frames that have not reached a
    // queue yet.
    ++pendingFrames;
    auto send = std::make_shared<YieldedSend>(YieldedSend{type, std::move(range)});
    // The deque and the posted handler share the entry: FlushSends can start it early, and its
    // started flag then makes the posted handler do nothing.
    yielded.push_back(send);
    auto self = shared_from_this();
    Executor().PostNextFrame([self, send] { self->RunYielded(send); });
}

void WebSocket::RunYielded(std::shared_ptr<YieldedSend> send) {
    if (send->started)
        return;
    send->started = true;
    std::erase(yielded, send);
    StartSend(send->type, send->range);
}

void WebSocket::StartSend(WebSocketMessageType type, ByteRange range) {
    bool wasSending = false;
    {
        // The test and the set happen under one lock, so only one caller finds the flag clear and
        // goes on to write.
        std::lock_guard lock(Lock);
        wasSending = isSending;
        isSending = true;
        if (wasSending) {
            (type == WebSocketMessageType::Text ? sendTextQueue : sendBytesQueue).push_back(std::move(range));
            return;
        }
    }
    Write(type, std::move(range));
}

void WebSocket::Write(WebSocketMessageType type, ByteRange range) {
    auto self = shared_from_this();
    // The timer and the write's completion race, and each carries this serial. Whichever is
    // handled first raises writeSerial: after write 5 times out it is 6, so a late completion
    // carrying 5 is ignored and the frame is not subtracted twice. The error check alone would not
    // do, because a timer that has already expired can still report success after its reset.
    const uint64_t serial = ++writeSerial;
    writeTimer.emplace(Executor().Context());
    writeTimer->expires_after(SendLockTimeout);
    writeTimer->async_wait([self, serial](const boost::system::error_code& ec) {
        if (!ec && serial == self->writeSerial)
            self->OnWriteTimeout();
    });
    m_Socket->SendAsync(std::move(range), type, true, m_CancellationToken,
                        [self, serial, type](const boost::system::error_code& ec) {
                            if (serial == self->writeSerial)
                                self->OnWritten(type, ec);
                        });
}

void WebSocket::OnWritten(WebSocketMessageType type, const boost::system::error_code& ec) {
    ++writeSerial;
    writeTimer.reset();
    --pendingFrames;
    if (ec) {
        {
            std::lock_guard lock(Lock);
            isSending = false;
        }
        // DropQueued takes Lock itself and the mutex is not recursive, so the block above must end
        // first. With one frame failed, two queued and one yielded, pendingFrames goes from 4 to 3
        // and then to 1; the yielded frame is still to be started.
        pendingFrames -= DropQueued();
        if (m_TokenSource)
            m_TokenSource->Cancel();
        if (m_Socket)
            m_Socket->Abort();
        RaiseClose(WebSocketCloseCode::Abnormal, WebSocketHelpers::FullText(FromError(ec)));
        return;
    }
    // The next waiting frame goes out at once while the send flag stays set, so that no frame started later can
    // overtake it; its own kind's queue first, then the other kind's.
    ByteRange next;
    WebSocketMessageType nextType = type;
    {
        std::lock_guard lock(Lock);
        auto& own = type == WebSocketMessageType::Text ? sendTextQueue : sendBytesQueue;
        auto& other = type == WebSocketMessageType::Text ? sendBytesQueue : sendTextQueue;
        // If binary B1 and then text T2 wait while text T1 is written, T2 goes out before B1:
        // arrival order holds only within a kind.
        if (!own.empty()) {
            next = std::move(own.front());
            own.pop_front();
        } else if (!other.empty()) {
            next = std::move(other.front());
            other.pop_front();
            nextType = type == WebSocketMessageType::Text ? WebSocketMessageType::Binary : WebSocketMessageType::Text;
        } else {
            isSending = false;
        }
    }
    if (next)
        Write(nextType, std::move(next));
}

void WebSocket::OnWriteTimeout() {
    // Makes the aborted write's completion stale, so OnWritten will not run for it and the
    // counting is done here: with one frame in progress and two waiting, pendingFrames drops from
    // 3 to 0.
    ++writeSerial;
    writeTimer.reset();
    {
        std::lock_guard lock(Lock);
        isSending = false;
    }
    pendingFrames -= 1 + DropQueued();
    if (m_TokenSource)
        m_TokenSource->Cancel();
    if (m_Socket)
        m_Socket->Abort();
    RaiseClose(WebSocketCloseCode::ServerError, "");
}

size_t WebSocket::DropQueued() {
    std::lock_guard lock(Lock);
    const size_t dropped = sendTextQueue.size() + sendBytesQueue.size();
    sendTextQueue.clear();
    sendBytesQueue.clear();
    return dropped;
}

bool WebSocket::FlushSends(std::chrono::milliseconds limit) {
    auto self = shared_from_this();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto& context = Executor().Context();
    while (pendingFrames > 0) {
        while (!yielded.empty()) {
            const std::shared_ptr<YieldedSend> next = yielded.front();
            // Starts the frame without waiting for its posted turn, and removes it from the deque,
            // which lets this loop end.
            RunYielded(next);
        }
        if (pendingFrames == 0 || std::chrono::steady_clock::now() >= deadline)
            break;
        try {
            // Runs at most one handler of the shared context, not necessarily this socket's, so
            // receive events can be raised inside this call. An exception from a handler is logged
            // and the flush goes on.
            context.run_one_until(deadline);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
    return pendingFrames == 0;
}

bool WebSocket::IsSending() const {
    std::lock_guard lock(Lock);
    return isSending;
}

void WebSocket::Close() {
    // Later messages reach no handler, while the open, error and close handlers stay subscribed.
    OnMessageEvent.Clear();
    OnBinaryEvent.Clear();
    auto self = shared_from_this();
    auto dispose = [self] {
        // Close may be called again while the close frame's completion is still outstanding; the
        // flag keeps the second run from disposing again.
        if (!self->isDispose) {
            self->m_Socket->Dispose();
            self->isDispose = true;
        }
    };
    if (State() == WebSocketState::Open) {
        m_Socket->CloseOutputAsync(1000, "", m_CancellationToken,
                                   [dispose](const boost::system::error_code&) { dispose(); });
        return;
    }
    dispose();
}

WebSocketState WebSocket::State() const {
    switch (m_Socket->State()) {
        case WebSocketTransportState::Connecting:
            return WebSocketState::Connecting;
        case WebSocketTransportState::Open:
            return WebSocketState::Open;
        // Because this phase is not Open, a further Close disposes at once instead of sending a
        // second close frame.
        case WebSocketTransportState::CloseSent:
        case WebSocketTransportState::CloseReceived:
            return WebSocketState::Closing;
        default:
            return WebSocketState::Closed;
    }
}

void WebSocket::CancelConnection() {
    // Before Connect there is no token source and nothing happens. No event is raised here and the
    // socket is not disposed.
    if (m_TokenSource)
        m_TokenSource->Cancel();
}

void WebSocket::ClearReceiveEvent() {
    // Unlike Close, this leaves the connection and the receive loop running; later messages are
    // read and dropped. A raise already under way still finishes its snapshot of handlers.
    OnMessageEvent.Clear();
    OnBinaryEvent.Clear();
}

}  // namespace Tavorin
