/*
 * Lets callers on other threads script WebSocket sessions that live on one io_context thread.
 * Accept wraps each socket in a Session, which goes through the TLS handshake if there is one, the
 * HTTP request and the upgrade, then runs a read loop beside a write queue. Public commands are
 * posted to that thread, so the sessions, their queues and `early` need no lock, while the records
 * the getters copy are guarded by the mutex. The destructor posts the shutdown and joins the
 * thread.
 */
#include "tools/devserver/LoopbackWsServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <future>

#include "tools/devserver/TestCertificates.h"

namespace support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// One queued write of a session: a whole message in frames, or a close.
struct Outgoing {
    enum Kind { Message, CloseFrame, CutLink, DropIncoming } kind = Message;
    bool text = true;
    std::string bytes;
    std::vector<size_t> fragments;
    uint16_t code = 0;
    std::string reason;
};

// Lets plain and TLS sessions, which are different Session instantiations, sit in the same lists.
// Its methods run on the server's thread, so they take no lock.
class SessionBase {
public:
    virtual ~SessionBase() = default;
    virtual void Push(Outgoing out) = 0;
    virtual void Stop() = 0;
    // Nothing waits to be written and nothing has arrived unread.
    virtual bool Idle() = 0;
};

class LoopbackWsServer::Impl : public std::enable_shared_from_this<LoopbackWsServer::Impl> {
public:
    explicit Impl(LoopbackWsOptions options)
        : options(options), acceptor(context), guard(asio::make_work_guard(context)) {}

    LoopbackWsOptions options;
    asio::io_context context;
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor;
    // Keeps run() from returning while no operation is pending, until the destructor resets it.
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::thread thread;

    mutable std::mutex mutex;
    size_t connections = 0;
    size_t accepted = 0;
    std::vector<ReceivedMessage> messages;
    std::vector<std::string> events;
    std::optional<int> closeCode;
    std::map<std::string, std::string> headers;
    // Entries stay after their link has ended, so a connection number (index plus one) keeps its
    // meaning.
    std::vector<std::shared_ptr<SessionBase>> sessions;  // upgraded, in order
    // Weak, because pending handlers own a session until `sessions` does; one still in its
    // handshake or request is found only here.
    std::vector<std::weak_ptr<SessionBase>> accepted_;   // every accepted one, for the stop
    std::deque<Outgoing> early;                          // commands given before the first upgrade

    void Accept();
    // `change` runs with the mutex held, so it must not call Record or a getter, which would lock
    // it again.
    void Record(std::function<void()> change) {
        std::lock_guard lock(mutex);
        change();
    }
    size_t written = 0;
    size_t handled = 0;               // messages whose onMessage has returned
    std::atomic<size_t> commands{0};  // commands given and not yet queued on their connection

    // Counts the command before posting it, so Quiet sees it while it waits behind other handlers.
    // The count drops in the same handler that queues the item, so Quiet's probe cannot run
    // between the two.
    void Command(Outgoing out) {
        ++commands;
        asio::post(context, [self = shared_from_this(), out = std::move(out)]() mutable {
            --self->commands;
            if (!self->sessions.empty())
                return self->sessions.back()->Push(std::move(out));
            self->early.push_back(std::move(out));
        });
    }
    // Unlike Command, keeps nothing for later: number 0 or one not yet upgraded drops the item.
    void CommandTo(size_t connection, Outgoing out) {
        ++commands;
        asio::post(context, [self = shared_from_this(), connection, out = std::move(out)]() mutable {
            --self->commands;
            if (connection >= 1 && connection <= self->sessions.size())
                self->sessions[connection - 1]->Push(std::move(out));
        });
    }
};

namespace {

// One connection over `Next`, a tcp_stream or an ssl stream around one. Each pending operation
// captures a shared pointer to the session, so its buffers outlive the operation.
template <typename Next>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Next>> {
public:
    template <typename... Args>
    Session(std::shared_ptr<LoopbackWsServer::Impl> server, Args&&... args)
        : server_(std::move(server)), ws_(std::forward<Args>(args)...) {}

    void Start() {
        auto self = this->shared_from_this();
        if constexpr (std::is_same_v<Next, beast::tcp_stream>) {
            ReadRequest();
        } else {
            ws_.next_layer().async_handshake(asio::ssl::stream_base::server, [self](error_code ec) {
                if (!ec)
                    self->ReadRequest();
            });
        }
    }

    // Starts writing only when the queue was empty. Otherwise an item is in flight and Done starts
    // the next, which keeps one write running at a time and the items in order.
    void Push(Outgoing out) override {
        queue_.push_back(std::move(out));
        if (queue_.size() == 1)
            WriteNext();
    }

    void Stop() override {
        stopped_ = true;
        beast::get_lowest_layer(ws_).close();
    }

    bool Idle() override {
        // Items left in the queue of a stopped session can no longer go out, so they must not keep
        // Quiet false.
        if (stopped_)
            return true;
        error_code ec;
        const size_t waiting = beast::get_lowest_layer(ws_).socket().available(ec);
        return queue_.empty() && (ec || waiting == 0);
    }

private:
    void ReadRequest() {
        auto self = this->shared_from_this();
        http::async_read(ws_.next_layer(), buffer_, request_, [self](error_code ec, size_t) {
            if (ec)
                return;
            self->OnRequest();
        });
    }

    void OnRequest() {
        auto self = this->shared_from_this();
        // Recorded before the refusal check, so a refused request's headers can be seen too. A
        // repeated field keeps its last value.
        server_->Record([&] {
            server_->headers.clear();
            for (const auto& field : request_)
                server_->headers[std::string(field.name_string())] = std::string(field.value());
        });
        if (server_->options.refuseUpgrade || !websocket::is_upgrade(request_)) {
            auto response = std::make_shared<http::response<http::string_body>>(http::status::forbidden, 11);
            response->body() = "refused";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response, [self, response](error_code, size_t) { self->Stop(); });
            return;
        }
        ws_.read_message_max(64 * 1024 * 1024);
        // With automatic fragmentation on, Beast could split a write into frames of its own; with
        // it off, each write in WriteFragment is one frame.
        ws_.auto_fragment(false);
        ws_.async_accept(request_, [self](error_code ec) {
            if (ec)
                return;
            self->server_->Record([&] { ++self->server_->connections; });
            // The index is taken after the push, so the first session gets 1, the number CommandTo
            // expects.
            self->server_->sessions.push_back(self);
            self->index_ = self->server_->sessions.size();
            while (!self->server_->early.empty()) {
                self->Push(std::move(self->server_->early.front()));
                self->server_->early.pop_front();
            }
            if (!self->server_->options.stopReading)
                self->Read();
        });
    }

    void Read() {
        auto self = this->shared_from_this();
        ws_.async_read(incoming_, [self](error_code ec, size_t) {
            // The reason comes from the peer's close frame, which may be its reply to a close sent
            // from here. A link that just breaks leaves it at none and records no event.
            if (ec && self->ws_.reason().code != websocket::close_code::none) {
                const int code = static_cast<int>(self->ws_.reason().code);
                self->server_->Record([&] {
                    self->server_->closeCode = code;
                    self->server_->events.push_back("close:" + std::to_string(code));
                });
                return;
            }
            if (ec)
                return;
            // Tested when a read completes, so a message whose read was already pending when the
            // flag was set is dropped as well.
            if (self->dropIncoming_) {
                self->incoming_.consume(self->incoming_.size());
                self->server_->Record([&] { ++self->server_->handled; });
                return self->Read();
            }
            ReceivedMessage message{self->ws_.got_text(), beast::buffers_to_string(self->incoming_.data()),
                                    self->index_};
            self->incoming_.consume(self->incoming_.size());
            self->server_->Record([&] {
                self->server_->events.push_back(message.text ? "text:" + message.data
                                                             : "binary:" + std::to_string(message.data.size()));
                self->server_->messages.push_back(message);
            });
            if (self->server_->options.echo)
                self->Push(Outgoing{Outgoing::Message, message.text, message.data, {}, 0, {}});
            // Called outside Record, so the callback may use the getters and the send methods. It
            // runs on the only server thread, so a slow callback holds up every connection.
            if (self->server_->options.onMessage)
                self->server_->options.onMessage(message);
            self->server_->Record([&] { ++self->server_->handled; });
            self->Read();
        });
    }

    // Handles the front item, which stays in the queue until Done: the pending write points into
    // its bytes, and push_back on a deque does not move existing elements.
    void WriteNext() {
        if (queue_.empty())
            return;
        auto self = this->shared_from_this();
        Outgoing& out = queue_.front();
        if (out.kind == Outgoing::CutLink) {
            Stop();
            queue_.clear();
            return;
        }
        if (out.kind == Outgoing::DropIncoming) {
            dropIncoming_ = true;
            return Done();
        }
        if (out.kind == Outgoing::CloseFrame) {
            ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(out.code), out.reason),
                            [self](error_code) { self->Done(); });
            return;
        }
        ws_.text(out.text);
        WriteFragment(0, 0);
    }

    // Sends all that is left as the final frame unless the list names a smaller size. With 10
    // bytes and {4, 4} the frames hold 4, 4 and 2 bytes: at index 2 the list is used up, so the
    // last 2 go with `fin` set. With {4, 6} the second size is not less than the 6 left, so that
    // frame is final and no empty one follows.
    void WriteFragment(size_t index, size_t offset) {
        auto self = this->shared_from_this();
        Outgoing& out = queue_.front();
        size_t size = out.bytes.size() - offset;
        bool fin = true;
        if (index < out.fragments.size() && out.fragments[index] < size) {
            size = out.fragments[index];
            fin = false;
        }
        ws_.async_write_some(fin, asio::buffer(out.bytes.data() + offset, size),
                             [self, index, offset, size, fin](error_code ec, size_t) {
                                 if (ec)
                                     return;
                                 if (fin) {
                                     self->server_->Record([&] { ++self->server_->written; });
                                     return self->Done();
                                 }
                                 self->WriteFragment(index + 1, offset + size);
                             });
    }

    void Done() {
        queue_.pop_front();
        WriteNext();
    }

    std::shared_ptr<LoopbackWsServer::Impl> server_;
    websocket::stream<Next> ws_;
    beast::flat_buffer buffer_;
    beast::flat_buffer incoming_;
    http::request<http::string_body> request_;
    std::deque<Outgoing> queue_;
    size_t index_ = 0;
    bool stopped_ = false;
    bool dropIncoming_ = false;
};

}  // namespace

// Takes one socket and calls itself again from the handler. Closing the acceptor completes the
// pending call with an error, which ends the chain.
void LoopbackWsServer::Impl::Accept() {
    acceptor.async_accept([self = shared_from_this()](error_code ec, tcp::socket socket) {
        if (ec)
            return;
        self->Record([&] { ++self->accepted; });
        if (self->tls) {
            auto session = std::make_shared<Session<asio::ssl::stream<beast::tcp_stream>>>(
                self, beast::tcp_stream(std::move(socket)), *self->tls);
            self->accepted_.push_back(session);
            session->Start();
        } else {
            auto session = std::make_shared<Session<beast::tcp_stream>>(self, std::move(socket));
            self->accepted_.push_back(session);
            session->Start();
        }
        self->Accept();
    });
}

// Everything is set up before the thread starts, so nothing here needs a lock. The socket is
// already listening when the constructor returns, so a client can connect at once.
LoopbackWsServer::LoopbackWsServer(LoopbackWsOptions options) : impl_(std::make_shared<Impl>(options)) {
    if (options.tls != ServerTls::None) {
        CertificatePair pair = options.certificate;
        if (pair.certificate.empty())
            pair = TestCertificates::Get().PairFor(options.tls);
        impl_->tls.emplace(asio::ssl::context::tls_server);
        impl_->tls->use_certificate_chain_file(pair.certificate);
        impl_->tls->use_private_key_file(pair.key, asio::ssl::context::pem);
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    // Set before listen, since accepted sockets take the size over from the listening one.
    if (options.stopReading)
        impl_->acceptor.set_option(asio::socket_base::receive_buffer_size(4096));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_] { impl->context.run(); });
}

// Closes the sockets on the thread that uses them, then waits for it. The object must not be
// destroyed from onMessage, which runs on the thread joined here.
LoopbackWsServer::~LoopbackWsServer() {
    asio::post(impl_->context, [impl = impl_] {
        error_code ignored;
        impl->acceptor.close(ignored);
        for (auto& weak : impl->accepted_) {
            if (auto session = weak.lock())
                session->Stop();
        }
        // Sessions hold the Impl and the Impl holds them; clearing the list breaks that cycle so
        // both can be freed.
        impl->sessions.clear();
        impl->early.clear();
        // With every socket closed the pending operations end, and run() returns once they have.
        impl->guard.reset();
    });
    impl_->thread.join();
}

std::string LoopbackWsServer::Url(const std::string& path) const {
    return std::string(impl_->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackWsServer::SendText(const std::string& text, std::vector<size_t> fragments) {
    impl_->Command(Outgoing{Outgoing::Message, true, text, std::move(fragments), 0, {}});
}

void LoopbackWsServer::SendBinary(const std::vector<uint8_t>& bytes, std::vector<size_t> fragments) {
    impl_->Command(
        Outgoing{Outgoing::Message, false, std::string(bytes.begin(), bytes.end()), std::move(fragments), 0, {}});
}

void LoopbackWsServer::Close(uint16_t code, const std::string& reason) {
    impl_->Command(Outgoing{Outgoing::CloseFrame, true, {}, {}, code, reason});
}

void LoopbackWsServer::Cut() {
    impl_->Command(Outgoing{Outgoing::CutLink, true, {}, {}, 0, {}});
}

void LoopbackWsServer::DropIncoming() {
    impl_->Command(Outgoing{Outgoing::DropIncoming, true, {}, {}, 0, {}});
}

void LoopbackWsServer::SendTextTo(size_t connection, const std::string& text) {
    impl_->CommandTo(connection, Outgoing{Outgoing::Message, true, text, {}, 0, {}});
}

void LoopbackWsServer::SendBinaryTo(size_t connection, const std::string& bytes) {
    impl_->CommandTo(connection, Outgoing{Outgoing::Message, false, bytes, {}, 0, {}});
}

// Asks on the server's thread, so the state is not sampled in the middle of a handler. Called from
// onMessage it would block that very thread, time out and return false.
bool LoopbackWsServer::Quiet(double timeoutSeconds) const {
    // Shared, so that a probe answering after the timeout still has a promise to set.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    asio::post(impl_->context, [impl = impl_, answer] {
        // An onMessage callback may post its answer behind this probe; `commands` is then non-zero
        // and the result is false.
        bool idle = impl->early.empty() && impl->commands == 0;
        for (auto& weak : impl->accepted_) {
            if (auto session = weak.lock())
                idle = idle && session->Idle();
        }
        answer->set_value(idle);
    });
    if (result.wait_for(std::chrono::duration<double>(timeoutSeconds)) != std::future_status::ready)
        return false;
    return result.get();
}

size_t LoopbackWsServer::Handled() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handled;
}

size_t LoopbackWsServer::Written() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->written;
}

size_t LoopbackWsServer::Connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections;
}

size_t LoopbackWsServer::Accepted() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

std::vector<ReceivedMessage> LoopbackWsServer::Messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

// Empty until a close frame with a code arrives; a later one from another connection replaces it.
std::optional<int> LoopbackWsServer::ReceivedCloseCode() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->closeCode;
}

std::map<std::string, std::string> LoopbackWsServer::LastRequestHeaders() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->headers;
}

std::vector<std::string> LoopbackWsServer::Events() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->events;
}

}  // namespace support
