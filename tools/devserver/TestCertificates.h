#pragma once
// Throwaway certificates for the loopback TLS servers, made once per test process with the openssl command in
// a fresh temporary folder: a test CA, a leaf for "localhost" and 127.0.0.1 signed by it, a leaf signed by it for
// another name, and a self-signed leaf for "localhost" and 127.0.0.1 that no one trusts.
#include <string>

namespace support {

struct CertificatePair {
    std::string certificate;  // PEM file
    std::string key;          // PEM file
};

struct TestCertificates {
    std::string caFile;
    CertificatePair trusted;
    CertificatePair wrongHost;
    CertificatePair untrusted;

    // Throws std::runtime_error when the openssl command fails.
    static const TestCertificates& Get();
    // A fresh set in `dir` (made when missing), kept there: the build's certificate for the development server.
    static TestCertificates MakeIn(const std::string& dir);
};

}  // namespace support
