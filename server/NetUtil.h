#pragma once
#include <cstdint>
#include <string>
#include <vector>

class NetUtil {
public:
    // Always 0.
    static int32_t GetVerificationCode();
    // The hardware addresses of the machine's network interfaces, as upper-case hex digits without separators
    // ("0A1B2C3D4E5F"), in interface order; interfaces without one (or with all zeros, as loopback) are left out.
    static std::vector<std::string> GetMacList();
    // The first of them, or DeviceConst::DeviceIdentifier() when there is none.
    static std::string GetToServerdMac();
};
