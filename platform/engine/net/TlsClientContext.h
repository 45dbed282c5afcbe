#pragma once
// The TLS client settings every secure connection of the engine uses: the peer's certificate chain is verified
// against the system's trust store plus, when given, one extra CA file (a private or test CA), and the peer's
// name against the host that was asked for. There is no mode that accepts any certificate.
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <memory>
#include <string>

namespace engine {

class TlsClientContext {
public:
    // The shared context for this extra CA file ("" for the system store alone). A file that cannot be read is
    // logged once as an error; the context then trusts the system store alone.
    static std::shared_ptr<boost::asio::ssl::context> Get(const std::string& extraCaFile);
    // Drops the shared contexts, so that the next Get builds its context afresh, as in a new process. Connections
    // made before keep theirs.
    static void Clear();

    // Sets the server name (SNI, for names only) and the name check on a stream before its handshake.
    template <typename Stream>
    static bool PrepareStream(boost::asio::ssl::stream<Stream>& stream, const std::string& host,
                              boost::system::error_code& ec) {
        if (!SetServerName(stream.native_handle(), host, ec))
            return false;
        stream.set_verify_mode(boost::asio::ssl::verify_peer, ec);
        if (!ec)
            stream.set_verify_callback(boost::asio::ssl::host_name_verification(host), ec);
        return !ec;
    }

private:
    static bool SetServerName(SSL* ssl, const std::string& host, boost::system::error_code& ec);
};

}  // namespace engine
