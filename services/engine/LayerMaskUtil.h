#pragma once
// 32-bit layer masks from layer names. A layer's bit is taken modulo 32, so the -1 that names no layer gives
// bit 31.
#include <cstdint>
#include <string>

class LayerMaskUtil {
public:
    static int32_t Get(const std::string& layerName);
    // Every bit but the layer's.
    static int32_t Reverse(const std::string& layerName);
    static int32_t Open(int32_t mask, const std::string& layerName);
    static int32_t Close(int32_t mask, const std::string& layerName);
    static int32_t Toggle(int32_t mask, const std::string& layerName);
};
