#pragma once
// An HTTP server on 127.0.0.1 for tests, plain or TLS, on its own thread; it stops with the object. Each path
// answers as its route says (status, body or a body of a chosen size, a delay, a redirect, a short or stalled
// answer), or with a file of a served folder; other paths get 404 "not found". Answers given with RouteOnce go
// first, one per request, in order. Every request is recorded.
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
    // A short answer: the headers announce the whole body, only this many of its bytes are sent, then the
    // connection closes. Negative: the whole body.
    int64_t sendOnly = -1;
    // A stalled answer: the headers and sendOnly bytes (all when negative) go out, then nothing more until the
    // server stops.
    bool stall = false;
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
    // Paths under `prefix` (which ends in "/") answer with the file of that relative name in `folder`, read when
    // asked; a missing file, or a name with a ".." part, is 404. A route of the same path wins.
    void ServeFolder(const std::string& prefix, const std::string& folder);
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
