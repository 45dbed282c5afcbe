/*
 * Makes a throwaway CA and four server certificates by running the openssl command line, and picks
 * one by the kind of TLS server wanted. Get does this once per process, on first use, in a
 * temporary folder that is removed at exit; MakeIn does it in a folder of the caller's, which
 * stays. A command that fails throws with its text.
 */
#include "tools/devserver/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace support {

namespace {

void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("certificate generation failed: " + command);
}

// mkdtemp replaces the six X characters in place, so `pattern` holds the real path on return.
std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-certs-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder for certificates");
    return pattern;
}

// A key and a certificate signed by the CA in `dir` (or self-signed without one) for the given names.
// A negative `days` makes a certificate that ended that many days before now.
CertificatePair Leaf(const std::string& dir, const std::string& name, const std::string& altNames, bool byCa,
                     int days = 2) {
    CertificatePair pair{dir + "/" + name + ".pem", dir + "/" + name + ".key"};
    const std::string ext = dir + "/" + name + ".ext";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(ext) << "subjectAltName=" << altNames << "\nbasicConstraints=CA:FALSE\n";
    Run("openssl req -new -newkey rsa:2048 -nodes -subj /CN=" + name + " -keyout " + pair.key + " -out " + dir + "/" +
        name + ".csr");
    if (byCa) {
        Run("openssl x509 -req -in " + dir + "/" + name + ".csr -CA " + dir + "/ca.pem -CAkey " + dir +
            "/ca.key -CAcreateserial -days " + std::to_string(days) + " -sha256 -extfile " + ext + " -out " +
            pair.certificate);
    } else {
        Run("openssl x509 -req -in " + dir + "/" + name + ".csr -signkey " + pair.key + " -days 2 -sha256 -extfile " +
            ext + " -out " + pair.certificate);
    }
    return pair;
}

// The CA comes first because the leaves it signs read its files. Each bad certificate differs from
// the trusted one in one respect: its names, its signer or its dates.
TestCertificates Make(const std::string& dir) {
    TestCertificates made;
    made.caFile = dir + "/ca.pem";
    Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -sha256 -subj /CN=glimwick-test-ca -keyout " + dir +
        "/ca.key -out " + made.caFile +
        " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign");
    made.trusted = Leaf(dir, "localhost", "DNS:localhost,IP:127.0.0.1", true);
    made.wrongHost = Leaf(dir, "elsewhere", "DNS:elsewhere.invalid", true);
    made.untrusted = Leaf(dir, "rogue", "DNS:localhost,IP:127.0.0.1", false);
    made.expired = Leaf(dir, "expired", "DNS:localhost,IP:127.0.0.1", true, -1);
    return made;
}

}  // namespace

// None gets the trusted pair too. The reference points into this object and lives as long as it
// does.
const CertificatePair& TestCertificates::PairFor(ServerTls tls) const {
    switch (tls) {
        case ServerTls::WrongHost:
            return wrongHost;
        case ServerTls::Untrusted:
            return untrusted;
        case ServerTls::Expired:
            return expired;
        case ServerTls::None:
        case ServerTls::Trusted:
            break;
    }
    return trusted;
}

TestCertificates TestCertificates::MakeIn(const std::string& dir) {
    std::filesystem::create_directories(dir);
    return Make(dir);
}

const TestCertificates& TestCertificates::Get() {
    // The folder goes with the process.
    struct Holder {
        // Must stay declared before `certificates`, whose initializer uses it.
        std::string dir = MakeFolder();
        TestCertificates certificates = Make(dir);
        ~Holder() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Holder holder;
    return holder.certificates;
}

}  // namespace support
