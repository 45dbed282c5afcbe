#pragma once
// An HTTP server on 127.0.0.1 for tests, plain or TLS, on its own thread; it stops with the object. Each path
// answers as its route says (status, body or a body of a chosen size, a delay, a redirect); other paths get 404
// "not found". Answers given with RouteOnce go first, one per request, in order. Every request is recorded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/LoopbackWsServer.h"

namespace support {

struct HttpRoute {
    int status = 200;
    std::string body;
    size_t bodySize = 0;  // when set, the body is that many 'x' bytes
    double delaySeconds = 0;
    std::string location;  // sent as the Location header
    std::string contentType = "text/plain";
};

struct RecordedRequest {
    std::string method;
    std::string target;
    std::string contentType;
    std::string body;
};

class LoopbackHttpServer {
public:
    // `certificate` replaces the generated test certificate of `tls` when given.
    explicit LoopbackHttpServer(ServerTls tls = ServerTls::None, CertificatePair certificate = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& path, HttpRoute route);
    // The answer to the next request of `path` only; several queue up.
    void RouteOnce(const std::string& path, HttpRoute route);
    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port><path>" or "https://...".
    std::string Url(const std::string& path) const;
    std::vector<RecordedRequest> Requests() const;
    // No request has been read and left unanswered.
    bool Quiet() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
    uint16_t port_ = 0;
};

}  // namespace support
