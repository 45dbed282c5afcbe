/*
 * Builds and edits layer masks in which each layer owns one bit. Every operation gets its bit from
 * Bit and works on unsigned values, converting to the signed type at the end.
 */
#include "services/engine/LayerMaskUtil.h"

#include "platform/engine/LayerMask.h"

namespace {

uint32_t Bit(const std::string& layerName) {
    const int32_t layer = engine::LayerMask::NameToLayer(layerName);
    // Layer 5 gives 1 << 5 = 32. The & 31 keeps the shift below the type's width, beyond which it
    // would be undefined.
    return 1u << (static_cast<uint32_t>(layer) & 31u);
}

}  // namespace

int32_t LayerMaskUtil::Get(const std::string& layerName) {
    return static_cast<int32_t>(Bit(layerName));
}

int32_t LayerMaskUtil::Reverse(const std::string& layerName) {
    return static_cast<int32_t>(~Bit(layerName));
}

int32_t LayerMaskUtil::Open(int32_t mask, const std::string& layerName) {
    return static_cast<int32_t>(static_cast<uint32_t>(mask) | Bit(layerName));
}

// With layer 5, mask 33 becomes 33 & ~32 = 1; a bit already clear stays clear, whereas Toggle
// would set it.
int32_t LayerMaskUtil::Close(int32_t mask, const std::string& layerName) {
    return static_cast<int32_t>(static_cast<uint32_t>(mask) & ~Bit(layerName));
}

int32_t LayerMaskUtil::Toggle(int32_t mask, const std::string& layerName) {
    return static_cast<int32_t>(static_cast<uint32_t>(mask) ^ Bit(layerName));
}
