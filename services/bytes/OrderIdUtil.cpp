#include "services/bytes/OrderIdUtil.h"

#include <array>
#include <random>

#include "platform/runtime/DateTime.h"

std::string OrderIdUtil::GenerateTimeId(const std::string& pre) {
    m_timeAcc = m_timeAcc >= 1000 ? 0 : m_timeAcc + 1;
    return pre + std::to_string(m_timeAcc) + "_" + runtime::DateTime::Now().ToString("yyyyMMddHHmmss");
}

std::string OrderIdUtil::GenerateGuid(const std::string& pre) {
    // A version-4 GUID: 122 random bits; its hash code is the exclusive or of its four 32-bit words.
    std::random_device device;
    std::array<uint32_t, 4> words{device(), device(), device(), device()};
    words[1] = (words[1] & 0x0FFFFFFFu) | 0x40000000u;
    words[2] = (words[2] & 0xFFFFFF3Fu) | 0x00000080u;
    const uint32_t hash = words[0] ^ words[1] ^ words[2] ^ words[3];
    return pre + std::to_string(static_cast<int32_t>(hash));
}
