/*
 * Runs a client WebSocket over plain TCP or TLS behind one channel interface. ConnectAsync builds
 * the matching channel and goes through resolve, TCP connect, TLS when secure, and the upgrade,
 * with one timer over the whole attempt. Receives, sends and closes then go to that channel;
 * state_ decides which are accepted, and their handlers update it. The handlers of started
 * operations hold a shared pointer to the socket, which keeps it and its channel alive until they
 * complete. Nothing here locks, so calls must come from the thread that runs the io_context.
 */
#include "platform/engine/net/ClientWebSocket.h"

#include <atomic>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/engine/net/NetActivity.h"
#include "platform/engine/net/TlsClientContext.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Lets ClientWebSocket hold either stream type through one pointer. Completions are std::function
// because a virtual method cannot be a template.
class ClientWebSocket::Channel {
public:
    virtual ~Channel() = default;
    virtual void Connect(const tcp::resolver::results_type& endpoints, const Uri& uri,
                         std::function<void(error_code)> done) = 0;
    virtual void ReadSome(uint8_t* buffer, size_t size, std::function<void(error_code, size_t)> done) = 0;
    virtual bool IsMessageDone() const = 0;
    virtual bool GotText() const = 0;
    virtual websocket::close_reason Reason() const = 0;
    virtual void WriteSome(bool text, bool fin, asio::const_buffer bytes,
                           std::function<void(error_code, size_t)> done) = 0;
    virtual void Close(const websocket::close_reason& reason, std::function<void(error_code)> done) = 0;
    virtual void CloseSocket() = 0;
};

namespace {

// The TLS layer under a secure WebSocket. When the WebSocket fails the link itself (a text frame that is not
// UTF-8, a broken frame), it sends its close frame and tears the TLS session down at once; the peer's answer to
// that close frame then arrives after this side's close_notify. That answer ends the link as asked, so the
// teardown takes it for the end of the stream, and the read reports the WebSocket's own reason.
class TlsLayer {
public:
    using next_layer_type = asio::ssl::stream<beast::tcp_stream>;
    using executor_type = next_layer_type::executor_type;

    TlsLayer(asio::io_context& context, asio::ssl::context& tls) : ssl_(context, tls) {}

    executor_type get_executor() { return ssl_.get_executor(); }
    next_layer_type& next_layer() { return ssl_; }

    template <typename Buffers, typename Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return ssl_.async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <typename Buffers, typename Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        return ssl_.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    next_layer_type ssl_;
};

bool IsDataAfterCloseNotify(const error_code& ec) {
    return ec.category() == asio::error::get_ssl_category() &&
           ERR_GET_REASON(static_cast<unsigned long>(ec.value())) == SSL_R_APPLICATION_DATA_AFTER_CLOSE_NOTIFY;
}

// Beast finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TlsLayer. Errors other than the one tested reach the handler unchanged.
template <typename Handler>
void async_teardown(beast::role_type role, TlsLayer& layer, Handler&& handler) {
    beast::async_teardown(role, layer.next_layer(), [handler = std::forward<Handler>(handler)](error_code ec) mutable {
        if (IsDataAfterCloseNotify(ec))
            ec = asio::error::eof;
        handler(ec);
    });
}

// Next is the layer right below the WebSocket, TlsLayer or a bare tcp_stream. The connect handlers
// capture a raw this, which stays valid because the done they carry owns the ClientWebSocket and
// so this channel.
template <typename Next>
class ChannelOver : public ClientWebSocket::Channel {
public:
    template <typename... Args>
    ChannelOver(const ClientWebSocketOptions& options, std::map<std::string, std::string> headers, Args&&... args)
        : ws_(std::forward<Args>(args)...) {
        websocket::stream_base::timeout timeout{};
        // Beast applies this one limit to the upgrade and to the closing handshake alike. With no
        // idle limit and no pings, a quiet but open link is never dropped from this side.
        timeout.handshake_timeout = options.closeTimeout;
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        ws_.set_option(websocket::stream_base::decorator([headers = std::move(headers)](websocket::request_type& req) {
            // The decorator runs when the upgrade request is built; set replaces a field of the
            // same name instead of adding a second one.
            for (const auto& [name, value] : headers)
                req.set(name, value);
        }));
        ws_.read_message_max(options.maxMessageSize);
        // Each WriteSome goes out as a single frame, so the caller's own division of a message is
        // kept.
        ws_.auto_fragment(false);
    }

    void Connect(const tcp::resolver::results_type& endpoints, const Uri& uri,
                 std::function<void(error_code)> done) override {
        beast::get_lowest_layer(ws_).async_connect(
            endpoints, [this, uri, done = std::move(done)](error_code ec, const tcp::endpoint&) mutable {
                if (ec)
                    return done(ec);
                if constexpr (std::is_same_v<Next, beast::tcp_stream>) {
                    Upgrade(uri, std::move(done));
                } else {
                    auto& tls = ws_.next_layer().next_layer();
                    // Must come before the handshake, because the server name travels in its first
                    // message and the expected host is checked during verification.
                    if (!TlsClientContext::PrepareStream(tls, uri.host, ec))
                        return done(ec);
                    tls.async_handshake(asio::ssl::stream_base::client,
                                        [this, &tls, uri, done = std::move(done)](error_code ec) mutable {
                                            if (ec)
                                                return done(TlsClientContext::HandshakeError(tls.native_handle(), ec));
                                            Upgrade(uri, std::move(done));
                                        });
                }
            });
    }

    void ReadSome(uint8_t* buffer, size_t size, std::function<void(error_code, size_t)> done) override {
        ws_.async_read_some(asio::buffer(buffer, size), std::move(done));
    }
    bool IsMessageDone() const override { return ws_.is_message_done(); }
    bool GotText() const override { return ws_.got_text(); }
    websocket::close_reason Reason() const override { return ws_.reason(); }

    void WriteSome(bool text, bool fin, asio::const_buffer bytes,
                   std::function<void(error_code, size_t)> done) override {
        ws_.text(text);
        ws_.async_write_some(fin, bytes, std::move(done));
    }

    void Close(const websocket::close_reason& reason, std::function<void(error_code)> done) override {
        ws_.async_close(reason, std::move(done));
    }

    void CloseSocket() override {
        error_code ignored;
        // Shutdown needs a socket that is still open, so it comes before close. Its error is
        // dropped because the socket may be unconnected or closed already; this method can run
        // several times on one channel.
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).close();
    }

private:
    void Upgrade(const Uri& uri, std::function<void(error_code)> done) {
        ws_.async_handshake(uri.HostHeader(), uri.target, std::move(done));
    }

    websocket::stream<Next> ws_;
};

}  // namespace

std::shared_ptr<ClientWebSocket> ClientWebSocket::Create(asio::io_context& context, ClientWebSocketOptions options) {
    // The constructor is private, which rules out make_shared, and shared_from_this needs a shared
    // owner from the start.
    return std::shared_ptr<ClientWebSocket>(new ClientWebSocket(context, std::move(options)));
}

ClientWebSocket::ClientWebSocket(asio::io_context& context, ClientWebSocketOptions options)
    : context_(context), options_(std::move(options)) {}

ClientWebSocket::~ClientWebSocket() = default;

void ClientWebSocket::SetRequestHeader(const std::string& name, const std::string& value) {
    // A repeated name overwrites the earlier value. ConnectAsync copies the map into the channel,
    // so headers set after it have no effect.
    headers_[name] = value;
}

void ClientWebSocket::Fail(Completion done, error_code ec) {
    // Posted, not called, so that done never runs inside the call that was refused.
    asio::post(context_, [done = std::move(done), ec] { done(ec); });
}

void ClientWebSocket::ConnectAsync(const Uri& uri, const CancellationToken& token, Completion done) {
    // One object makes one connection: once state_ leaves None it never returns there. The two
    // checks below fail before state_ changes, so a wrong scheme or a cancelled token still leaves
    // room for another call.
    if (state_ != WebSocketTransportState::None || disposed_)
        return Fail(std::move(done), asio::error::already_started);
    if (uri.scheme != "ws" && uri.scheme != "wss")
        return Fail(std::move(done), asio::error::invalid_argument);
    if (token.IsCancellationRequested())
        return Fail(std::move(done), asio::error::operation_aborted);
    state_ = WebSocketTransportState::Connecting;
    if (uri.IsSecure()) {
        auto tls = TlsClientContext::Get(options_.extraCaFile);
        channel_ = std::make_unique<ChannelOver<TlsLayer>>(options_, headers_, context_, *tls);
        tlsContext_ = std::move(tls);
    } else {
        channel_ = std::make_unique<ChannelOver<beast::tcp_stream>>(options_, headers_, context_);
    }

    auto self = shared_from_this();
    std::weak_ptr<ClientWebSocket> weak = self;
    // The weak pointer keeps the token's source from holding the socket alive. The registration
    // outlasts the attempt, so cancelling later also drops an open link.
    token.Register([weak] {
        if (auto socket = weak.lock())
            socket->Abort();
    });

    // Shared by the resolve, connect and timer handlers, which can run in different orders. If
    // they are destroyed without completing, the activity ends with this object.
    struct Attempt {
        tcp::resolver resolver;
        asio::steady_timer timer;
        NetActivity activity;
        bool timedOut = false;
        bool finished = false;
        Attempt(asio::io_context& context) : resolver(context), timer(context) {}
    };
    auto attempt = std::make_shared<Attempt>(context_);
    // The single exit of an attempt. Copies of this function share the finished flag through
    // attempt, so done runs once.
    auto finish = [self, attempt, done = std::move(done)](error_code ec) {
        if (attempt->finished)
            return;
        attempt->finished = true;
        attempt->activity.End();
        attempt->timer.cancel();
        // The timer ends the attempt by closing the socket, which would surface as
        // operation_aborted; the flag turns it into a time-out, even when a success was already
        // queued.
        if (attempt->timedOut)
            ec = beast::error::timeout;
        // Abort or Dispose may have changed the state while a successful completion was on its
        // way. The link is then closed and reported as operation_aborted, and the state ends as
        // Closed.
        if (!ec && self->state_ == WebSocketTransportState::Connecting) {
            self->state_ = WebSocketTransportState::Open;
        } else {
            if (!ec)
                ec = asio::error::operation_aborted;
            self->state_ = WebSocketTransportState::Closed;
            if (self->channel_)
                self->channel_->CloseSocket();
        }
        done(ec);
    };
    attempt->timer.expires_after(options_.connectTimeout);
    attempt->timer.async_wait([self, attempt](error_code ec) {
        // Cancelling a timer that has already expired does not recall its queued handler, which
        // then arrives without an error; finished catches that case.
        if (ec || attempt->finished)
            return;
        // finish is not called here: cancelling the resolver or closing the socket makes the
        // pending step fail, and that step's handler calls it. The flag must be set first so that
        // finish sees it.
        attempt->timedOut = true;
        attempt->resolver.cancel();
        if (self->channel_)
            self->channel_->CloseSocket();
    });
    attempt->resolver.async_resolve(
        uri.host, std::to_string(uri.port),
        [self, attempt, uri, finish](error_code ec, const tcp::resolver::results_type& endpoints) mutable {
            // The resolver does not know of an abort, so ec can be empty here, and finish then
            // supplies the error. Going on to Connect would open a socket for an attempt that is
            // already over.
            if (ec || attempt->timedOut || self->state_ != WebSocketTransportState::Connecting)
                return finish(ec);
            self->channel_->Connect(endpoints, uri, finish);
        });
}

namespace {
std::atomic<uint64_t> g_messagesSent{0};
}  // namespace

uint64_t ClientWebSocket::MessagesSent() {
    return g_messagesSent.load();
}

void ClientWebSocket::ReceiveAsync(uint8_t* buffer, size_t size, const CancellationToken& token,
                                   ReceiveCompletion done) {
    // CloseSent is let through, so a receive can still read the peer's answer to a close frame.
    if (!channel_ || token.IsCancellationRequested() || state_ == WebSocketTransportState::Aborted ||
        state_ == WebSocketTransportState::Closed) {
        asio::post(context_, [done = std::move(done)] { done(asio::error::operation_aborted, {}); });
        return;
    }
    auto self = shared_from_this();
    channel_->ReadSome(buffer, size, [self, done = std::move(done)](error_code ec, size_t count) {
        WebSocketReceiveResult result;
        result.count = count;
        // The peer's close is a result and not an error: done gets an empty error and a Close
        // message. A status of 1000 is passed on as it is, while a frame without one gives 1005.
        if (ec == websocket::error::closed) {
            const websocket::close_reason reason = self->channel_->Reason();
            result.messageType = WebSocketMessageType::Close;
            result.endOfMessage = true;
            result.closeStatus = reason.code == websocket::close_code::none ? 1005 : static_cast<int>(reason.code);
            result.closeStatusDescription = std::string(reason.reason.data(), reason.reason.size());
            self->state_ = WebSocketTransportState::Closed;
            return done({}, result);
        }
        if (ec) {
            // After Dispose the read fails because the socket was closed on purpose, so Closed
            // stays.
            if (self->state_ != WebSocketTransportState::Closed)
                self->state_ = WebSocketTransportState::Aborted;
            return done(ec, result);
        }
        // Both flags describe the read that just ended, so they are taken before done can start
        // another. A 10-byte message read into a 4-byte buffer may arrive as 4, 4 and 2 bytes,
        // with endOfMessage set on the last.
        result.endOfMessage = self->channel_->IsMessageDone();
        result.messageType = self->channel_->GotText() ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
        done({}, result);
    });
}

void ClientWebSocket::SendAsync(std::shared_ptr<const std::vector<uint8_t>> bytes, WebSocketMessageType type,
                                bool endOfMessage, const CancellationToken& token, Completion done) {
    if (!channel_ || token.IsCancellationRequested() || state_ != WebSocketTransportState::Open || !bytes)
        return Fail(std::move(done), asio::error::not_connected);
    auto self = shared_from_this();
    const asio::const_buffer range(bytes->data(), bytes->size());
    // Counted as it starts: a peer that waits for this count to be handled then waits for the write as well.
    if (endOfMessage)
        ++g_messagesSent;
    // The handler holds bytes because the write refers to the vector's memory without copying it.
    channel_->WriteSome(type == WebSocketMessageType::Text, endOfMessage, range,
                        [self, bytes, done = std::move(done)](error_code ec, size_t) {
                            if (ec && self->state_ == WebSocketTransportState::Open)
                                self->state_ = WebSocketTransportState::Aborted;
                            done(ec);
                        });
}

void ClientWebSocket::CloseAsync(uint16_t status, const std::string& description, const CancellationToken& token,
                                 Completion done) {
    StartClose(status, description, token, std::move(done), true);
}

void ClientWebSocket::CloseOutputAsync(uint16_t status, const std::string& description, const CancellationToken& token,
                                       Completion done) {
    StartClose(status, description, token, std::move(done), false);
}

void ClientWebSocket::StartClose(uint16_t status, const std::string& description, const CancellationToken& token,
                                 Completion done, bool waitForAnswer) {
    if (!channel_ || token.IsCancellationRequested() || state_ != WebSocketTransportState::Open || closeInFlight_)
        return Fail(std::move(done), asio::error::not_connected);
    // Set before the close starts, so that sends and further closes are refused from here on.
    state_ = WebSocketTransportState::CloseSent;
    closeInFlight_ = true;
    auto self = shared_from_this();
    // Both the close handler and the posted call below can reach the completion; waitForAnswer
    // picks exactly one of them, so it runs once.
    auto shared = std::make_shared<Completion>(std::move(done));
    channel_->Close(websocket::close_reason(static_cast<websocket::close_code>(status), description),
                    [self, shared, waitForAnswer](error_code ec) {
                        self->closeInFlight_ = false;
                        // An Abort during the handshake keeps its state, whatever the handshake
                        // returns.
                        if (self->state_ != WebSocketTransportState::Aborted)
                            self->state_ = ec ? WebSocketTransportState::Aborted : WebSocketTransportState::Closed;
                        // Dispose left the socket open for this handshake, so closing it falls to
                        // this handler.
                        if (self->disposed_)
                            self->channel_->CloseSocket();
                        if (waitForAnswer)
                            (*shared)(ec);
                    });
    if (!waitForAnswer)
        asio::post(context_, [shared] { (*shared)({}); });
}

void ClientWebSocket::Abort() {
    // A link that has already ended as Closed is not relabelled, but the socket is closed in
    // either case, even during a closing handshake.
    if (state_ != WebSocketTransportState::Closed)
        state_ = WebSocketTransportState::Aborted;
    if (channel_)
        channel_->CloseSocket();
}

void ClientWebSocket::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    if (state_ != WebSocketTransportState::Aborted)
        state_ = WebSocketTransportState::Closed;
    // After CloseOutputAsync and an immediate Dispose, closing here would cut off the close frame;
    // the close handler sees disposed_ and closes the socket later.
    if (channel_ && !closeInFlight_)
        channel_->CloseSocket();
}

}  // namespace engine
