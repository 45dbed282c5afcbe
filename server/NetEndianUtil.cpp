/*
 * Converts between host and network byte order by reversing bytes on little-endian machines and
 * leaving values alone on big-endian ones. Reversal is its own inverse, so both directions share
 * the same code.
 */
#include "server/NetEndianUtil.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "server/NetConst.h"

namespace {

// For example, int32 value 1 is stored little-endian as 01 00 00 00; reversed it is 00 00 00 01,
// which the same machine reads as 16777216.
template <typename T>
T Swap(T value) {
    if (!NetConst::IsLittleEndian)
        return value;
    uint8_t bytes[sizeof(T)];
    // Copying through a byte array avoids alignment and aliasing problems.
    std::memcpy(bytes, &value, sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

}  // namespace

std::vector<uint8_t>& NetEndianUtil::HostToNetworkOrder(std::vector<uint8_t>& bytes) {
    // The whole array is turned round as one value, so it must not hold several fields.
    if (NetConst::IsLittleEndian)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

std::vector<uint8_t>& NetEndianUtil::NetworkToHostOrder(std::vector<uint8_t>& bytes) {
    return HostToNetworkOrder(bytes);
}

int16_t NetEndianUtil::HostToNetworkOrder(int16_t value) {
    return Swap(value);
}
int32_t NetEndianUtil::HostToNetworkOrder(int32_t value) {
    return Swap(value);
}
int64_t NetEndianUtil::HostToNetworkOrder(int64_t value) {
    return Swap(value);
}
uint32_t NetEndianUtil::HostToNetworkOrder(uint32_t value) {
    return Swap(value);
}
int16_t NetEndianUtil::NetworkToHostOrder(int16_t value) {
    return Swap(value);
}
int32_t NetEndianUtil::NetworkToHostOrder(int32_t value) {
    return Swap(value);
}
int64_t NetEndianUtil::NetworkToHostOrder(int64_t value) {
    return Swap(value);
}
uint32_t NetEndianUtil::NetworkToHostOrder(uint32_t value) {
    return Swap(value);
}
