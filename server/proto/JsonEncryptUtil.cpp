/*
 * Builds and opens the binary frames of the link. Encrypt enciphers the JSON and puts a length
 * byte and filler in front; Decrypt uses that byte to find the cipher part again, so both must
 * agree on the layout.
 */
#include "server/proto/JsonEncryptUtil.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppConst.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"
#include "services/codec/AESEncryptUtil.h"

namespace Tavorin {

int32_t JsonEncryptUtil::TypeLength(const std::string& type) {
    return static_cast<int32_t>(runtime::Utf16Length(type));
}

// For a type of 13 units and a package name of 20, n is 33 and the cipher starts at index 34. A
// sum of 300 gives 44; a sum of 256 gives 0 and no filler.
std::vector<uint8_t> JsonEncryptUtil::Encrypt(int32_t protoLength, std::string_view json) {
    const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(json);
    const int64_t length = static_cast<int64_t>(protoLength) + TypeLength(AppConst::PackageName);
    // The second modulo keeps a negative sum in range: -10 becomes 246, so n always fits byte 0.
    const int32_t n = static_cast<int32_t>(((length % 256) + 256) % 256);
    std::vector<uint8_t> frame(1 + static_cast<size_t>(n) + cipher.size());
    frame[0] = static_cast<uint8_t>(n);
    for (int32_t i = 1; i <= n; ++i)
        frame[static_cast<size_t>(i)] = static_cast<uint8_t>(RandomKeyFor(engine::Random::Value()));
    std::copy(cipher.begin(), cipher.end(), frame.begin() + 1 + n);
    return frame;
}

std::string JsonEncryptUtil::DecryptJsonProto(const std::vector<uint8_t>& bytes) {
    return Decrypt(bytes);
}

std::string JsonEncryptUtil::Decrypt(const std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        throw runtime::ArgumentOutOfRangeException("The frame is empty.");
    const size_t n = bytes[0];
    // With n = 33, a frame of 33 bytes throws and one of 34 leaves an empty cipher part. Without
    // this test the subtraction below would wrap around.
    if (n + 1 > bytes.size())
        throw runtime::ArgumentOutOfRangeException("The frame's filler length points past its end.");
    return AESEncryptUtil::Decrypt(bytes.data() + n + 1, bytes.size() - n - 1);
}

std::vector<char> JsonEncryptUtil::GetRandomChars(int32_t length) {
    std::vector<char> chars;
    if (length <= 0)
        return chars;
    chars.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        chars.push_back(RandomKeyFor(engine::Random::Value()));
    return chars;
}

char JsonEncryptUtil::RandomKeyFor(float r) {
    // The product is a float, as the draw is.
    const float scaled = std::ceil(r * static_cast<float>(randomKeys.size()));
    // A draw of 1 gives 36, one past the end, and is pulled back to 35; a draw of 0.5 gives index
    // 18.
    const float index = std::clamp(scaled, 0.0f, static_cast<float>(randomKeys.size() - 1));
    return randomKeys[static_cast<size_t>(index)];
}

}  // namespace Tavorin
