#pragma once
// The development server's side of the message frames. On "wss:" a message is its JSON text in a text frame. On
// "ws:" it is a binary frame: byte 0 holds N = (length of the type + length of the package id) mod 256, then N
// filler characters, then the JSON enciphered with AES (CBC, zero padding) under the server's key and vector.
// The server draws its filler from its own generator, never from the engine's random source, which belongs to
// the program (tests may seed it and count on its sequence).
#include <cstdint>
#include <random>
#include <string>

namespace devserver {

class DevFrameCodec {
public:
    DevFrameCodec(std::string key, std::string vector, std::string packageName);

    // The binary frame of a message of type `type` whose JSON is `json`.
    std::string Encode(const std::string& type, const std::string& json);
    // The JSON of a binary frame. Throws std::runtime_error when byte 0 points past the end or the cipher part is
    // not whole AES blocks.
    std::string Decode(const std::string& frame) const;

private:
    std::string key_;
    std::string vector_;
    std::string packageName_;
    std::mt19937 random_;
};

}  // namespace devserver
