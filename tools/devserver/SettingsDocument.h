#pragma once
// The game settings the development server hands out: the packed configuration document (Base64 of the
// AES-enciphered JSON object of the tables), read once. "wss:" logins get it inline as Base64 of zlib of the
// JSON under its hash; "ws:" logins get an address where the packed text is served as it is.
#include <string>

namespace devserver {

class SettingsDocument {
public:
    // Throws std::runtime_error when the file cannot be read or does not decode to a JSON object.
    static SettingsDocument Load(const std::string& packedPath, const std::string& key, const std::string& vector);

    const std::string& Packed() const { return packed_; }
    const std::string& Json() const { return json_; }
    // The MD5 of the JSON as 32 upper-case hexadecimal digits; also the version name of the served file.
    const std::string& Hash() const { return hash_; }
    // Base64 of the zlib stream of the JSON.
    const std::string& Zip() const { return zip_; }

private:
    std::string packed_;
    std::string json_;
    std::string hash_;
    std::string zip_;
};

}  // namespace devserver
