#pragma once
// Packing the readable configuration document into the form the program reads: the source is checked (a JSON
// object whose every member is a known table holding rows of that table's type, each with an integer id), then
// written as Base64 of the AES-enciphered compact JSON. The build's packer and the tests use the same call.
#include <stdexcept>
#include <string>
#include <string_view>

// The source is not a usable configuration document; the message names the table and the row.
class ConfigSourceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigPacker {
public:
    // Throws ConfigSourceException for a bad source; the key and vector never appear in a message.
    static void Check(std::string_view sourceJson);
    static std::string Pack(std::string_view sourceJson, std::string_view key, std::string_view vector);
    // Base64(AES(text)) of any text, unchecked: for documents that are meant to be broken.
    static std::string Encode(std::string_view text, std::string_view key, std::string_view vector);
};
