/*
 * Runs a request either as a network exchange or as a sliced read of a local file, and reports the
 * outcome through the request's own state. SendWebRequest picks the way and arms one timer. Over
 * the network, StartAttempt creates an attempt that resolves, connects, writes and reads, then
 * hands the response to OnResponse, which ends the request or starts a further attempt for a
 * redirect. Every outcome goes through Finish, and the first one to arrive stands. Steps run as
 * handlers on the io_context given at the start.
 */
#include "platform/engine/net/WebRequest.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/engine/net/TlsClientContext.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// One exchange with one address: resolve, connect, TLS, write the request, read the whole response.
class WebRequest::Attempt {
public:
    using Done = std::function<void(error_code, http::response<http::string_body>&)>;
    // The common base lets a request hold a plain or a TLS exchange in one pointer and cancel it
    // without knowing which.
    virtual ~Attempt() = default;
    virtual void Cancel() = 0;
};

namespace {

// Each handler captures a shared pointer to the attempt, so the sockets, buffer and parser outlive
// the pending operation even when the request is gone or has moved on to another attempt. It must
// therefore be owned by a shared_ptr before Start is called.
template <typename Stream>
class AttemptOver : public WebRequest::Attempt, public std::enable_shared_from_this<AttemptOver<Stream>> {
public:
    template <typename... Args>
    AttemptOver(asio::io_context& context, Args&&... args) : resolver_(context), stream_(std::forward<Args>(args)...) {}

    // The request and address are stored as members because the asynchronous steps use them after
    // this call has returned. The body limit has to be set before reading begins.
    void Start(const Uri& uri, http::request<http::string_body> request, size_t bodyLimit, Done done) {
        request_ = std::move(request);
        done_ = std::move(done);
        uri_ = uri;
        parser_.emplace();
        parser_->body_limit(bodyLimit);
        auto self = this->shared_from_this();
        resolver_.async_resolve(uri.host, std::to_string(uri.port),
                                [self](error_code ec, const tcp::resolver::results_type& endpoints) {
                                    if (ec)
                                        return self->Complete(ec);
                                    self->Connect(endpoints);
                                });
    }

    // Closing the stream makes pending operations end with an error. The flag covers the case
    // where an operation had already succeeded and its handler was only waiting to run: Connect
    // and Complete both check it.
    void Cancel() override {
        cancelled_ = true;
        resolver_.cancel();
        beast::get_lowest_layer(stream_).close();
    }

private:
    void Connect(const tcp::resolver::results_type& endpoints) {
        if (cancelled_)
            return Complete(asio::error::operation_aborted);
        auto self = this->shared_from_this();
        // The endpoints are tried in turn until one accepts the connection.
        beast::get_lowest_layer(stream_).async_connect(endpoints, [self](error_code ec, const tcp::endpoint&) {
            if (ec)
                return self->Complete(ec);
            // A plain stream has no handshake to make, so the choice is made at compile time and
            // the TLS calls are not instantiated for it.
            if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
                self->Write();
            } else {
                // The name check and SNI must be in place before the handshake, which is when they
                // take effect.
                if (!TlsClientContext::PrepareStream(self->stream_, self->uri_.host, ec))
                    return self->Complete(ec);
                self->stream_.async_handshake(asio::ssl::stream_base::client, [self](error_code ec) {
                    if (ec)
                        return self->Complete(TlsClientContext::HandshakeError(self->stream_.native_handle(), ec));
                    self->Write();
                });
            }
        });
    }

    void Write() {
        auto self = this->shared_from_this();
        http::async_write(stream_, request_, [self](error_code ec, size_t) {
            if (ec)
                return self->Complete(ec);
            http::async_read(self->stream_, self->buffer_, *self->parser_,
                             [self](error_code ec, size_t) { self->Complete(ec); });
        });
    }

    // The single end of an attempt, for success and failure alike. A cancel that came after the
    // last successful read still turns the result into an abort. Shutdown errors are ignored
    // because the peer may already have closed.
    void Complete(error_code ec) {
        if (cancelled_ && !ec)
            ec = asio::error::operation_aborted;
        auto response = parser_->release();
        error_code ignored;
        beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(stream_).close();
        // Moving the callback out makes it run at most once. It also keeps its captures alive on
        // the stack while it runs, which matters because it may start the next attempt and replace
        // this one in the request.
        Done done = std::move(done_);
        if (done)
            done(ec, response);
    }

    tcp::resolver resolver_;
    Stream stream_;
    Uri uri_;
    http::request<http::string_body> request_;
    std::optional<http::response_parser<http::string_body>> parser_;
    beast::flat_buffer buffer_;
    Done done_;
    bool cancelled_ = false;
};

}  // namespace

namespace {

// The local path a "file://" address or an absolute path names; "file:///a/b" and "file://a/b" both give "/a/b".
std::optional<std::string> LocalFilePath(const std::string& url) {
    static constexpr std::string_view scheme = "file://";
    if (url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        std::string path = url.substr(scheme.size());
        while (path.size() > 1 && path[0] == '/' && path[1] == '/')
            path.erase(0, 1);
        if (path.empty() || path[0] != '/')
            path.insert(0, "/");
        return path;
    }
    if (!url.empty() && url[0] == '/')
        return url;
    return std::nullopt;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method, std::string body)
    : url_(std::move(url)), method_(std::move(method)), body_(std::move(body)) {}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest(url, "GET", {}));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) {
    auto request = Get(url);
    request->wantsTexture_ = true;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url,
                                             const std::vector<std::pair<std::string, std::string>>& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        // After the first field the body holds at least "=", so the separator is right even when
        // that field's name and value are empty. The fields ("a b", "1&2") and ("c", "") give
        // "a+b=1%262&c=".
        if (!body.empty())
            body += '&';
        body += EscapeURL(name) + "=" + EscapeURL(value);
    }
    auto request = std::shared_ptr<WebRequest>(new WebRequest(url, "POST", std::move(body)));
    request->contentType_ = "application/x-www-form-urlencoded";
    return request;
}

std::string WebRequest::EscapeURL(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Three characters a byte is the worst case, so the string does not grow again in the loop.
    out.reserve(text.size() * 3);
    // Reading bytes as unsigned keeps the table index in 0 to 15 for bytes above 127: 0xC3 gives
    // "%C3", from 12 and 3.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    headers_.emplace_back(name, value);
}

void WebRequest::SendWebRequest() {
    SendWebRequest(Engine::Require().GetMainThreadExecutor().Context());
}

// Failures found here are posted, not reported at once, so the request is still in progress when
// this call returns. A second call does nothing.
void WebRequest::SendWebRequest(asio::io_context& context) {
    if (started_)
        return;
    started_ = true;
    context_ = &context;
    if (std::optional<std::string> path = LocalFilePath(url_)) {
        ArmTimeout();
        StartFileRead(*path);
        return;
    }
    std::optional<Uri> uri = Uri::Parse(url_);
    if (!uri || (uri->scheme != "http" && uri->scheme != "https")) {
        auto self = shared_from_this();
        asio::post(context, [self] { self->Finish(Result::ConnectionError, "Cannot resolve destination host"); });
        return;
    }
    // Held across redirects and released in Finish.
    activity_.emplace();
    ArmTimeout();
    StartAttempt(*uri);
}

// Called once per request, so redirects share the same time. Zero or a negative value sets no
// timer. The handler holds a weak pointer so that a waiting timer does not keep an abandoned
// request alive.
void WebRequest::ArmTimeout() {
    if (timeout > 0) {
        auto timer = std::make_shared<asio::steady_timer>(*context_, std::chrono::seconds(timeout));
        std::weak_ptr<WebRequest> weak = shared_from_this();
        timer->async_wait([weak](error_code ec) {
            auto self = weak.lock();
            if (ec || !self || self->IsDone())
                return;
            self->Finish(Result::ConnectionError, "Request timeout");
        });
        timer_ = timer;
    }
}

void WebRequest::StartFileRead(const std::string& path) {
    filePath_ = path;
    std::error_code ec;
    const std::filesystem::path file(path);
    const bool regular = std::filesystem::is_regular_file(file, ec);
    // The size is asked only of a regular file; directories and missing paths fall into the error
    // below.
    const uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
    auto self = shared_from_this();
    if (!regular || ec) {
        asio::post(*context_,
                   [self] { self->Finish(Result::ConnectionError, "Cannot read file: " + self->filePath_); });
        return;
    }
    if (size > maxBodySize) {
        asio::post(*context_, [self] {
            self->Finish(Result::DataProcessingError,
                         "The response is larger than " + std::to_string(self->maxBodySize) + " bytes");
        });
        return;
    }
    file_ = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*file_) {
        asio::post(*context_,
                   [self] { self->Finish(Result::ConnectionError, "Cannot read file: " + self->filePath_); });
        return;
    }
    download_.data.reserve(static_cast<size_t>(size));
    Later([self] { self->ReadFileSlice(); });
}

// Reads one slice and queues the next. A 10 MiB file takes three turns: 4, 4 and 2 MiB. A file of
// exactly 4 MiB takes two, since end of file shows only when the second read gets nothing.
void WebRequest::ReadFileSlice() {
    // A timeout or an abort between two slices has already finished the request and dropped the
    // file.
    if (IsDone() || !file_)
        return;
    const size_t before = download_.data.size();
    // Room for a full slice is made first, then cut back to the bytes that were read.
    download_.data.resize(before + FileSliceSize);
    file_->read(download_.data.data() + before, static_cast<std::streamsize>(FileSliceSize));
    const auto got = static_cast<size_t>(file_->gcount());
    download_.data.resize(before + got);
    if (file_->bad())
        return Finish(Result::ConnectionError, "Cannot read file: " + filePath_);
    // Checked again because the file may have grown since its size was taken.
    if (download_.data.size() > maxBodySize)
        return Finish(Result::DataProcessingError,
                      "The response is larger than " + std::to_string(maxBodySize) + " bytes");
    if (file_->eof()) {
        file_.reset();
        responseCode_ = 200;
        return Finish(Result::Success, {});
    }
    // The queued step holds the request, so a file read runs on to its end even when the caller
    // has let go of it.
    auto self = shared_from_this();
    Later([self] { self->ReadFileSlice(); });
}

// The contexts are compared by address. The engine's own executor has to wait for the next frame,
// or several slices could run within one.
void WebRequest::Later(std::function<void()> step) {
    Engine* engine = Engine::Current();
    if (engine && &engine->GetMainThreadExecutor().Context() == context_)
        engine->GetMainThreadExecutor().PostNextFrame(std::move(step));
    else
        asio::post(*context_, std::move(step));
}

void WebRequest::StartAttempt(const Uri& uri) {
    http::request<http::string_body> request(method_ == "POST" ? http::verb::post : http::verb::get, uri.target, 11);
    request.set(http::field::host, uri.HostHeader());
    request.set(http::field::user_agent, "glimwick");
    request.set(http::field::connection, "close");
    // Setting replaces an earlier value, so the caller can override the headers above, and the
    // last of two equal names wins. For a POST the content type is set afterwards and wins over
    // the caller's.
    for (const auto& [name, value] : headers_)
        request.set(name, value);
    if (method_ == "POST") {
        request.set(http::field::content_type, contentType_);
        request.body() = body_;
        // Derives the Content-Length from the body, so it must follow the assignment of the body.
        request.prepare_payload();
    }
    // The caller keeps the request alive while it runs; a request let go of ends with nobody to tell.
    std::weak_ptr<WebRequest> weak = shared_from_this();
    // The address is copied because a redirect is resolved against it. When Finish cancels an
    // attempt, its late completion also arrives here and is ignored, as the request is already
    // done.
    auto done = [weak, uri](error_code ec, http::response<http::string_body>& response) {
        auto self = weak.lock();
        if (!self || self->IsDone())
            return;
        if (ec == http::error::body_limit)
            return self->Finish(Result::DataProcessingError,
                                "The response is larger than " + std::to_string(self->maxBodySize) + " bytes");
        if (ec)
            return self->Finish(Result::ConnectionError,
                                ec == asio::error::operation_aborted ? "Request aborted" : ec.message());
        self->OnResponse(uri, static_cast<int>(response.result_int()), std::string(response.reason()),
                         std::string(response[http::field::location]), std::move(response.body()));
    };
    if (uri.IsSecure()) {
        auto tls = TlsClientContext::Get(extraCaFile);
        // The first context goes to the resolver, the remaining arguments to the stream's
        // constructor.
        auto attempt = std::make_shared<AttemptOver<asio::ssl::stream<beast::tcp_stream>>>(*context_, *context_, *tls);
        attempt_ = attempt;
        tlsContext_ = tls;
        attempt->Start(uri, std::move(request), maxBodySize, done);
    } else {
        auto attempt = std::make_shared<AttemptOver<beast::tcp_stream>>(*context_, *context_);
        attempt_ = attempt;
        attempt->Start(uri, std::move(request), maxBodySize, done);
    }
}

void WebRequest::OnResponse(const Uri& uri, int status, std::string reason, std::string location, std::string body) {
    // A redirect status without a Location is treated as an ordinary response and ends in success.
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (redirect && !location.empty()) {
        // With a limit of 5 the fifth redirect is followed and the sixth fails; a limit of 0
        // refuses the first.
        if (++redirects_ > redirectLimit)
            return Finish(Result::ConnectionError, "Redirect limit exceeded");
        std::optional<Uri> next = uri.Resolve(location);
        if (!next || (next->scheme != "http" && next->scheme != "https"))
            return Finish(Result::ConnectionError, "Bad redirect address");
        if (uri.IsSecure() && !next->IsSecure())
            return Finish(Result::ConnectionError, "Redirect from https to http refused");
        // These cases go on as a GET without a body, and method() then reports "GET". A POST
        // answered with 307 or 308 is repeated with its body.
        if (status == 303 || ((status == 301 || status == 302) && method_ == "POST")) {
            method_ = "GET";
            body_.clear();
        }
        return StartAttempt(*next);
    }
    // Code and body are stored before the status is judged, so the body of an error answer can
    // still be read.
    responseCode_ = status;
    download_.data = std::move(body);
    if (status >= 400)
        return Finish(Result::ProtocolError, "HTTP/1.1 " + std::to_string(status) + " " + reason);
    if (wantsTexture_) {
        texture_ = Texture2D::FromImageBytes(download_.data);
        if (!texture_)
            return Finish(Result::DataProcessingError, "The downloaded data is not a PNG or JPEG picture");
    }
    Finish(Result::Success, {});
}

// The result is set before anything is cancelled, so handlers that run later see a finished
// request and leave it alone. Resetting the file stops a queued slice the same way.
void WebRequest::Finish(Result result, std::string error) {
    if (IsDone())
        return;
    result_ = result;
    error_ = std::move(error);
    activity_.reset();
    if (attempt_)
        attempt_->Cancel();
    if (timer_)
        std::static_pointer_cast<asio::steady_timer>(timer_)->cancel();
    file_.reset();
}

// Takes effect at once: IsDone() is true on return. Before the start it does nothing, and the
// request can still be sent.
void WebRequest::Abort() {
    if (!started_ || IsDone())
        return;
    Finish(Result::ConnectionError, "Request aborted");
}

}  // namespace engine
