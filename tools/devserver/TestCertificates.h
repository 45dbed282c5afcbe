#pragma once
// Throwaway certificates for the loopback TLS servers, made once per test process with the openssl command in
// a fresh temporary folder: a test CA, a leaf for "localhost" and 127.0.0.1 signed by it, a leaf signed by it for
// another name, a self-signed leaf for "localhost" and 127.0.0.1 that no one trusts, and a leaf signed by it for
// "localhost" and 127.0.0.1 that expired a day before it was made.
#include <string>

namespace support {

// How a loopback server presents itself: no TLS, or TLS with one of the test certificates.
enum class ServerTls { None, Trusted, WrongHost, Untrusted, Expired };

struct CertificatePair {
    std::string certificate;  // PEM file
    std::string key;          // PEM file
};

struct TestCertificates {
    std::string caFile;
    CertificatePair trusted;
    CertificatePair wrongHost;
    CertificatePair untrusted;
    CertificatePair expired;

    // The certificate of a TLS kind (Trusted for None).
    const CertificatePair& PairFor(ServerTls tls) const;

    // Throws std::runtime_error when the openssl command fails.
    static const TestCertificates& Get();
    // A fresh set in `dir` (made when missing), kept there: the build's certificate for the development server.
    static TestCertificates MakeIn(const std::string& dir);
};

}  // namespace support
