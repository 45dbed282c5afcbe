// The shared TLS client context trusts the system's store, read only when a chain needs it, and is built afresh
// after Clear.
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/net/TlsClientContext.h"

namespace {

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

// The certificates of the system's bundle file; none when there is no bundle.
std::vector<X509Ptr> SystemBundle() {
    std::vector<X509Ptr> certificates;
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(X509_get_default_cert_file(), "r"), &std::fclose);
    if (!file)
        return certificates;
    while (X509* certificate = PEM_read_X509(file.get(), nullptr, nullptr, nullptr))
        certificates.emplace_back(certificate, &X509_free);
    ERR_clear_error();
    return certificates;
}

bool Verifies(X509_STORE* store, X509* certificate) {
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
    if (!X509_STORE_CTX_init(context.get(), store, certificate, nullptr))
        return false;
    return X509_verify_cert(context.get()) == 1;
}

// Every certificate of the system's bundle fares the same against the shared context as against OpenSSL's
// default store, which parses the whole bundle up front.
TEST(TlsClientContext, TheSystemBundleIsTrustedAsByTheDefaultStore) {
    const std::vector<X509Ptr> bundle = SystemBundle();
    if (bundle.empty())
        GTEST_SKIP() << "this machine has no system certificate bundle";
    engine::TlsClientContext::Clear();
    const auto context = engine::TlsClientContext::Get("");
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> reference(SSL_CTX_new(TLS_client_method()), &SSL_CTX_free);
    ASSERT_EQ(SSL_CTX_set_default_verify_paths(reference.get()), 1);
    int32_t trusted = 0;
    for (const X509Ptr& certificate : bundle) {
        char subject[256];
        X509_NAME_oneline(X509_get_subject_name(certificate.get()), subject, sizeof subject);
        const bool expected = Verifies(SSL_CTX_get_cert_store(reference.get()), certificate.get());
        EXPECT_EQ(Verifies(SSL_CTX_get_cert_store(context->native_handle()), certificate.get()), expected) << subject;
        trusted += expected ? 1 : 0;
    }
    EXPECT_GT(trusted, 0);
}

TEST(TlsClientContext, ClearBuildsTheNextContextAfreshAndKeepsTheOldOneUsable) {
    const auto first = engine::TlsClientContext::Get("");
    EXPECT_EQ(engine::TlsClientContext::Get(""), first);
    engine::TlsClientContext::Clear();
    const auto second = engine::TlsClientContext::Get("");
    EXPECT_NE(second, first);
    EXPECT_NE(SSL_CTX_get_cert_store(first->native_handle()), nullptr);
}

}  // namespace
