#pragma once
// The engine's web request: GET, or POST of a form (application/x-www-form-urlencoded), over http or https, run
// on the main-thread executor's io_context, so it completes in a frame's executor step. A routine may co_await it
// (it has IsDone()).
//
// https verifies the certificate chain (system store plus the extra CA file) and the host name, with SNI. The
// whole request, redirects included, is bounded by `timeout` seconds (0: no bound); at most `redirectLimit`
// redirects are followed (never from https to http); the body is read whole, up to `maxBodySize` bytes, before
// the request reports anything.
//
// A "file://" address, or an absolute path (the streaming-assets folder is a plain folder here), is read from
// the local disk in slices of `FileSliceSize` bytes, one slice a frame on the engine's executor, so a large file
// never holds up a frame. A file that cannot be read fails as a connection error naming the path; a file larger
// than `maxBodySize` as a data-processing error. A read that succeeds answers 200.
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/engine/net/NetActivity.h"
#include "platform/engine/net/Uri.h"

namespace engine {

struct DownloadHandler {
    std::string data;
    const std::string& text() const { return data; }
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static constexpr size_t DefaultMaxBodySize = 16 * 1024 * 1024;
    static constexpr size_t FileSliceSize = 4 * 1024 * 1024;

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // A form of name/value fields, each URL-encoded ("name=value&..."); an empty name stays empty ("=value").
    static std::shared_ptr<WebRequest> Post(const std::string& url,
                                            const std::vector<std::pair<std::string, std::string>>& form);
    // A GET whose body must be a PNG or JPEG picture; texture() holds it once the request succeeded.
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);

    // Form encoding: letters, digits and "-_.*" stay, space becomes "+", every other byte "%XX".
    static std::string EscapeURL(const std::string& text);

    int32_t timeout = 0;  // seconds
    int32_t redirectLimit = 5;
    size_t maxBodySize = DefaultMaxBodySize;
    std::string extraCaFile;

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the request on the running engine's executor (or the given io_context). Once only.
    void SendWebRequest();
    void SendWebRequest(boost::asio::io_context& context);
    // Stops a request in progress; it completes as a connection error "Request aborted".
    void Abort();
    void Dispose() { Abort(); }

    bool IsDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    int64_t responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const DownloadHandler& downloadHandler() const { return download_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    class Attempt;

private:
    WebRequest(std::string url, std::string method, std::string body);
    void ArmTimeout();
    void StartAttempt(const Uri& uri);
    void OnResponse(const Uri& uri, int status, std::string reason, std::string location, std::string body);
    void Finish(Result result, std::string error);
    void StartFileRead(const std::string& path);
    void ReadFileSlice();
    // The next turn of the executor: the next frame on the engine's, at once on any other io_context.
    void Later(std::function<void()> step);

    std::string url_;
    std::string method_;
    std::string body_;
    std::string contentType_;
    std::vector<std::pair<std::string, std::string>> headers_;
    bool wantsTexture_ = false;
    bool started_ = false;
    int32_t redirects_ = 0;
    boost::asio::io_context* context_ = nullptr;
    std::shared_ptr<Attempt> attempt_;
    std::shared_ptr<void> timer_;
    std::shared_ptr<void> tlsContext_;  // keeps the TLS context alive as long as a stream uses it
    std::shared_ptr<std::ifstream> file_;
    std::string filePath_;
    // Held while a request over the network runs.
    std::optional<NetActivity> activity_;

    Result result_ = Result::InProgress;
    int64_t responseCode_ = 0;
    std::string error_;
    DownloadHandler download_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
