#pragma once
// Conversions between the machine's byte order and network order (big-endian).
#include <cstdint>
#include <vector>

class NetEndianUtil {
public:
    // Reverses the bytes in place on a little-endian machine; returns the same array.
    static std::vector<uint8_t>& HostToNetworkOrder(std::vector<uint8_t>& bytes);
    static std::vector<uint8_t>& NetworkToHostOrder(std::vector<uint8_t>& bytes);

    static int16_t HostToNetworkOrder(int16_t value);
    static int32_t HostToNetworkOrder(int32_t value);
    static int64_t HostToNetworkOrder(int64_t value);
    static uint32_t HostToNetworkOrder(uint32_t value);
    static int16_t NetworkToHostOrder(int16_t value);
    static int32_t NetworkToHostOrder(int32_t value);
    static int64_t NetworkToHostOrder(int64_t value);
    static uint32_t NetworkToHostOrder(uint32_t value);
};
