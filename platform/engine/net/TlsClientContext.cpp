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

namespace {

// The reasons of a refused certificate, by the verification's result code.
class VerifyCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "tls.verify"; }
    std::string message(int value) const override {
        return std::string("certificate verify failed (") + ::X509_verify_cert_error_string(value) + ")";
    }
};

const VerifyCategory& TheVerifyCategory() {
    static const VerifyCategory category;
    return category;
}

boost::system::error_code SslError() {
    return boost::system::error_code(static_cast<int>(::ERR_get_error()), boost::asio::error::get_ssl_category());
}

}  // namespace

bool TlsClientContext::PrepareHost(SSL* ssl, const std::string& host, boost::system::error_code& ec) {
    boost::system::error_code parseError;
    boost::asio::ip::make_address(host, parseError);
    const bool isAddress = !parseError;
    // Server names are sent for host names only, never for address literals. The peer's name is checked by the
    // verification itself, so that a mismatch is reported as its reason.
    X509_VERIFY_PARAM* param = ::SSL_get0_param(ssl);
    const bool prepared = isAddress ? ::X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1
                                    : ::SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                                          ::X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
    if (!prepared)
        ec = SslError();
    return prepared;
}

boost::system::error_code TlsClientContext::HandshakeError(SSL* ssl, const boost::system::error_code& ec) {
    const long result = ::SSL_get_verify_result(ssl);
    if (ec.category() != boost::asio::error::get_ssl_category() || result == X509_V_OK)
        return ec;
    return boost::system::error_code(static_cast<int>(result), TheVerifyCategory());
}

}  // namespace engine
