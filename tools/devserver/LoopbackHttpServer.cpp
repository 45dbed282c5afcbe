#include "tools/devserver/LoopbackHttpServer.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "tools/devserver/TestCertificates.h"

namespace support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Held by shared_ptr because the thread, the pending accept and each session refer to it; it lives
// until the last of them is gone.
class LoopbackHttpServer::Impl : public std::enable_shared_from_this<LoopbackHttpServer::Impl> {
public:
    Impl() : acceptor(context), guard(asio::make_work_guard(context)) {}

    asio::io_context context;
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor;
    // Keeps run() from returning while no operation is pending; the destructor releases it.
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::thread thread;
    // One closure per started session, run at shutdown to cancel its timer and close its socket.
    std::vector<std::function<void()>> stops;
    // Sessions kept open on purpose (stalled answers) until the server stops; used on the server's thread only.
    std::vector<std::shared_ptr<void>> held;

    mutable std::mutex mutex;
    std::map<std::string, HttpRoute> routes;
    std::map<std::string, std::string> folders;  // prefix -> folder
    std::map<std::string, std::deque<HttpRoute>> onceRoutes;
    std::vector<RecordedRequest> requests;
    size_t answering = 0;  // requests read whose answer has not been written

    void Accept();
    // Looks for a route in a fixed order: the queue of one-time answers, the permanent routes, the
    // folders, then a 404. The request is counted as being answered before the route is chosen, so
    // Quiet turns false as soon as it has been read.
    HttpRoute Answer(const http::request<http::string_body>& request) {
        std::lock_guard lock(mutex);
        requests.push_back({std::string(request.method_string()), std::string(request.target()),
                            std::string(request[http::field::content_type]), request.body()});
        std::string path(request.target());
        // The query is dropped for the lookup but kept in the record: "/a.json?v=2" finds the
        // route "/a.json". Without a '?' find gives npos and substr keeps the whole path.
        path = path.substr(0, path.find('?'));
        ++answering;
        // A used-up queue stays in the map, so it has to be tested for being empty as well.
        if (auto once = onceRoutes.find(path); once != onceRoutes.end() && !once->second.empty()) {
            HttpRoute route = std::move(once->second.front());
            once->second.pop_front();
            return route;
        }
        auto it = routes.find(path);
        if (it != routes.end())
            return it->second;
        if (std::optional<HttpRoute> file = FromFolder(path))
            return *file;
        HttpRoute missing;
        missing.status = 404;
        missing.body = "not found";
        return missing;
    }

    // Called with the mutex held. The first matching prefix in sorted order decides, even if its
    // file is missing: with "/a/" and "/a/b/" both set, a request under "/a/b/" is looked up in
    // the folder of "/a/".
    std::optional<HttpRoute> FromFolder(const std::string& path) const {
        for (const auto& [prefix, folder] : folders) {
            if (path.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::filesystem::path relative(path.substr(prefix.size()));
            // A prefix should end in a slash. "/files/" leaves "a.txt" of "/files/a.txt", while
            // "/files" leaves "/a.txt", which is an absolute path on POSIX systems and is refused.
            bool escapes = relative.empty() || relative.is_absolute();
            for (const auto& part : relative)
                escapes = escapes || part == "..";
            if (escapes)
                return std::nullopt;
            std::ifstream in(std::filesystem::path(folder) / relative, std::ios::binary);
            if (!in)
                return std::nullopt;
            HttpRoute route;
            route.contentType = "application/octet-stream";
            route.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return route;
        }
        return std::nullopt;
    }
};

namespace {

// One connection with one request, over a plain or a TLS stream. Each pending operation captures a
// shared_ptr to the session, so when a callback returns without starting another or storing it,
// the session is destroyed and its socket closes.
template <typename Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    template <typename... Args>
    HttpSession(std::shared_ptr<LoopbackHttpServer::Impl> server, Args&&... args)
        : server_(std::move(server)), stream_(std::forward<Args>(args)...), timer_(server_->context) {}

    void Start() {
        auto self = this->shared_from_this();
        // Holds the session weakly, so the list does not keep finished connections alive.
        server_->stops.push_back([weak = std::weak_ptr<HttpSession>(self)] {
            if (auto session = weak.lock()) {
                session->timer_.cancel();
                beast::get_lowest_layer(session->stream_).close();
            }
        });
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Read();
        } else {
            stream_.async_handshake(asio::ssl::stream_base::server, [self](error_code ec) {
                if (!ec)
                    self->Read();
            });
        }
    }

private:
    void Read() {
        auto self = this->shared_from_this();
        http::async_read(stream_, buffer_, request_, [self](error_code ec, size_t) {
            if (ec)
                return;
            // The route is taken when the request arrives and not after the delay, so one-time
            // answers are handed out in the order requests were read.
            self->route_ = self->server_->Answer(self->request_);
            self->timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(self->route_.delaySeconds)));
            // A route without delay passes through the timer too. Cancelling it at shutdown sets
            // ec, and no response is started.
            self->timer_.async_wait([self](error_code ec) {
                if (!ec)
                    self->Respond();
            });
        });
    }

    void Respond() {
        auto self = this->shared_from_this();
        // Zero is a valid sendOnly that sends the headers alone; only a negative value means no
        // limit.
        if (route_.sendOnly >= 0 || route_.stall)
            return RespondRaw();
        response_.result(route_.status);
        response_.version(11);
        response_.set(http::field::content_type, route_.contentType);
        response_.set(http::field::connection, "close");
        if (!route_.location.empty())
            response_.set(http::field::location, route_.location);
        // A non-zero bodySize replaces the body with that many filler characters.
        response_.body() = route_.bodySize ? std::string(route_.bodySize, 'x') : route_.body;
        // Sets Content-Length from the body, so it must follow the assignment above.
        response_.prepare_payload();
        http::async_write(stream_, response_, [self](error_code, size_t) {
            {
                // Counted down whether or not the write succeeded, so a client that has gone away
                // does not keep Quiet false here.
                std::lock_guard lock(self->server_->mutex);
                --self->server_->answering;
            }
            error_code ignored;
            beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    // The headers announce the whole body; only part of it goes out, then the connection closes or stalls.
    void RespondRaw() {
        auto self = this->shared_from_this();
        const std::string body = route_.bodySize ? std::string(route_.bodySize, 'x') : route_.body;
        // With a body of 100 bytes and sendOnly 40, Content-Length says 100 and 40 bytes follow. A
        // larger sendOnly is cut to the body's size, and a stall without a limit sends the whole
        // body.
        const size_t sent =
            route_.sendOnly >= 0 ? std::min(body.size(), static_cast<size_t>(route_.sendOnly)) : body.size();
        raw_ = "HTTP/1.1 " + std::to_string(route_.status) + " OK\r\nContent-Type: " + route_.contentType +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body.substr(0, sent);
        // asio::buffer only points at the text, so raw_ is a member that lasts until the write
        // ends.
        asio::async_write(stream_, asio::buffer(raw_), [self](error_code ec, size_t) {
            if (ec)
                return;
            if (self->route_.stall) {
                // Without this reference the session would end with the callback and close the
                // connection. The session also holds the server, a cycle that clearing the list at
                // shutdown breaks.
                self->server_->held.push_back(self);  // open until the server stops
                return;
            }
            error_code ignored;
            beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
            beast::get_lowest_layer(self->stream_).close();
        });
    }

    // Declared first, so it is set before timer_ is built from its context and released only after
    // the stream and timer are destroyed.
    std::shared_ptr<LoopbackHttpServer::Impl> server_;
    Stream stream_;
    std::string raw_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    HttpRoute route_;
};

}  // namespace

// Takes one connection and then calls itself for the next. Closing the acceptor completes the wait
// with an error, which ends the chain.
void LoopbackHttpServer::Impl::Accept() {
    acceptor.async_accept([self = shared_from_this()](error_code ec, tcp::socket socket) {
        if (ec)
            return;
        if (self->tls) {
            std::make_shared<HttpSession<asio::ssl::stream<beast::tcp_stream>>>(
                self, beast::tcp_stream(std::move(socket)), *self->tls)
                ->Start();
        } else {
            std::make_shared<HttpSession<beast::tcp_stream>>(self, std::move(socket))->Start();
        }
        self->Accept();
    });
}

LoopbackHttpServer::LoopbackHttpServer(ServerTls tls, CertificatePair certificate) : impl_(std::make_shared<Impl>()) {
    if (tls != ServerTls::None) {
        CertificatePair pair = std::move(certificate);
        // Without a certificate of the caller's own, the generated one for this kind of TLS is
        // used.
        if (pair.certificate.empty())
            pair = TestCertificates::Get().PairFor(tls);
        impl_->tls.emplace(asio::ssl::context::tls_server);
        impl_->tls->use_certificate_chain_file(pair.certificate);
        impl_->tls->use_private_key_file(pair.key, asio::ssl::context::pem);
    }
    // Port 0 lets the system choose a free port, which can be read back once the socket is bound.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    // The first accept is started before the thread, so nothing else touches the acceptor at that
    // time.
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_] { impl->context.run(); });
}

// The join waits for the server's thread, so the server must not be destroyed from that thread.
LoopbackHttpServer::~LoopbackHttpServer() {
    asio::post(impl_->context, [impl = impl_] {
        error_code ignored;
        impl->acceptor.close(ignored);
        for (auto& stop : impl->stops)
            stop();
        impl->stops.clear();
        impl->held.clear();
        // With every socket closed the pending operations end, and run() returns once they have.
        impl->guard.reset();
    });
    impl_->thread.join();
}

void LoopbackHttpServer::Route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(route);
}

void LoopbackHttpServer::ServeFolder(const std::string& prefix, const std::string& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->folders[prefix] = folder;
}

// Adds to the path's queue where Route replaces, so several calls give successive answers before
// the permanent route applies again.
void LoopbackHttpServer::RouteOnce(const std::string& path, HttpRoute route) {
    std::lock_guard lock(impl_->mutex);
    impl_->onceRoutes[path].push_back(std::move(route));
}

bool LoopbackHttpServer::Quiet() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->answering == 0;
}

// The path is appended as it is and needs its own leading slash.
std::string LoopbackHttpServer::Url(const std::string& path) const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace support
