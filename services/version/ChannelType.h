#pragma once
// The build's channel kind, stored as a 32-bit integer.
#include <cstdint>

enum class ChannelType : int32_t {
    LocalDebug = 0,
    NetCheck = 1,
    NetRelease = 2,
};
