#include "platform/engine/net/TlsClientContext.h"

#include <boost/asio/ip/address.hpp>
#include <map>
#include <mutex>

#include "platform/engine/Debug.h"

namespace engine {

std::shared_ptr<boost::asio::ssl::context> TlsClientContext::Get(const std::string& extraCaFile) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<boost::asio::ssl::context>> contexts;
    std::lock_guard lock(mutex);
    auto& slot = contexts[extraCaFile];
    if (slot)
        return slot;
    auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
    context->set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                         boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                         boost::asio::ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    context->set_default_verify_paths(ec);
    if (ec)
        Debug::LogError("[Tls]The system trust store could not be loaded: " + ec.message());
    if (!extraCaFile.empty()) {
        context->load_verify_file(extraCaFile, ec);
        if (ec)
            Debug::LogError("[Tls]The extra CA file could not be loaded: " + extraCaFile + " (" + ec.message() + ")");
    }
    context->set_verify_mode(boost::asio::ssl::verify_peer);
    slot = context;
    return slot;
}

bool TlsClientContext::SetServerName(SSL* ssl, const std::string& host, boost::system::error_code& ec) {
    boost::system::error_code parseError;
    boost::asio::ip::make_address(host, parseError);
    // Server names are sent for host names only, never for address literals.
    if (parseError && !SSL_set_tlsext_host_name(ssl, host.c_str())) {
        ec = boost::system::error_code(static_cast<int>(::ERR_get_error()), boost::asio::error::get_ssl_category());
        return false;
    }
    return true;
}

}  // namespace engine
