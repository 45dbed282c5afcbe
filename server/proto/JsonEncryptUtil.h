#pragma once
// The frame codec of the server link. A text frame is the envelope's compact JSON. A binary frame is
//   byte 0: N = (UTF-16 length of the message type + that of AppConst.PackageName) mod 256
//   bytes 1..N: filler characters from the alphabet randomKeys
//   the rest: the JSON enciphered with AES (CBC, zero padding, the application's key and vector).
// Decoding reads N and skips the filler unread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/proto/BaseJsonProto.h"
#include "services/serialize/SerializeUtil.h"

namespace Tavorin {

class JsonEncryptUtil {
public:
    static constexpr std::string_view randomKeys = "0123456789qwertyuiopasdfghjklzxcvbnm";

    // The JSON text of `msg` written as T.
    template <typename T>
    static std::string NoEncryptJsonProto(const BaseJsonProto& msg) {
        return SerializeUtil::ToJson<T>(msg);
    }
    // The binary frame of `msg` written as T.
    template <typename T>
    static std::vector<uint8_t> EncryptJsonProto(const BaseJsonProto& msg) {
        return Encrypt(TypeLength(msg.type), NoEncryptJsonProto<T>(msg));
    }

    static std::vector<uint8_t> Encrypt(int32_t protoLength, std::string_view json);
    // The JSON text of a binary frame. Throws runtime::ArgumentOutOfRangeException when byte 0 points past the
    // end (or the frame is empty) and CryptographicException when the cipher part is not whole AES blocks.
    static std::string DecryptJsonProto(const std::vector<uint8_t>& bytes);
    static std::string Decrypt(const std::vector<uint8_t>& bytes);

    // `length` filler characters drawn with the engine's random source; empty for 0 or less.
    static std::vector<char> GetRandomChars(int32_t length);
    // The filler character for a draw r in [0, 1]: index clamp(ceil(r * 36), 0, 35).
    static char RandomKeyFor(float r);

private:
    static int32_t TypeLength(const std::string& type);
};

}  // namespace Tavorin
