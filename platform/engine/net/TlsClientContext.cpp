#include "platform/engine/net/TlsClientContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <boost/asio/ip/address.hpp>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

// One context per extra CA file, shared by every connection of the process.
struct SharedContexts {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<boost::asio::ssl::context>> contexts;
};

SharedContexts& Shared() {
    static SharedContexts shared;
    return shared;
}

// The system's trust store as OpenSSL's defaults give it: the hashed folder and the bundle file (each named by
// SSL_CERT_DIR and SSL_CERT_FILE when set), both read only when a chain needs an issuer the store does not hold
// yet. The defaults would parse the whole bundle (some 150 certificates, tens of milliseconds) when the context
// is made, even for a peer whose issuer is the extra CA.
bool AddSystemTrustStore(boost::asio::ssl::context& context) {
    X509_STORE* store = SSL_CTX_get_cert_store(context.native_handle());
    X509_LOOKUP* folder = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    X509_LOOKUP* bundle = X509_STORE_add_lookup(store, X509_LOOKUP_store());
    const char* bundleFile = std::getenv(X509_get_default_cert_file_env());
    const bool added = folder && bundle && X509_LOOKUP_add_dir(folder, nullptr, X509_FILETYPE_DEFAULT) == 1 &&
                       X509_LOOKUP_add_store(bundle, bundleFile ? bundleFile : X509_get_default_cert_file()) == 1;
    ERR_clear_error();
    return added;
}

}  // namespace

void TlsClientContext::Clear() {
    SharedContexts& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.contexts.clear();
}

std::shared_ptr<boost::asio::ssl::context> TlsClientContext::Get(const std::string& extraCaFile) {
    SharedContexts& shared = Shared();
    std::lock_guard lock(shared.mutex);
    auto& slot = shared.contexts[extraCaFile];
    if (slot)
        return slot;
    auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
    context->set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                         boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                         boost::asio::ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    if (!AddSystemTrustStore(*context))
        Debug::LogError("[Tls]The system trust store could not be loaded");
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
