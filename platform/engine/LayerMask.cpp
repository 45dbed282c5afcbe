/*
 * Holds one process-wide table of layer names, made on first use and guarded by one mutex, and
 * turns names into indexes and bit masks.
 */
#include "platform/engine/LayerMask.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::LayerCount>;

Names BuiltInNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

Names& Current() {
    static Names names = BuiltInNames();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(const std::string& layerName) {
    // Unnamed layers hold an empty text, so without this an empty name would match layer 3.
    if (layerName.empty())
        return -1;
    std::lock_guard<std::mutex> guard(Lock());
    const Names& names = Current();
    // When two layers share a name, the lowest index wins.
    for (int32_t i = 0; i < LayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == layerName)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= LayerCount)
        return "";
    std::lock_guard<std::mutex> guard(Lock());
    return Current()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
    uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        // Takes the lock once per name; holding it around the loop would deadlock, as the mutex is
        // not recursive. "Default" and "UI" give 1 | 32 = 33.
        const int32_t layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, const std::string& layerName) {
    if (layer < 0 || layer >= LayerCount)
        return;
    std::lock_guard<std::mutex> guard(Lock());
    Current()[static_cast<size_t>(layer)] = layerName;
}

void LayerMask::Reset() {
    std::lock_guard<std::mutex> guard(Lock());
    Current() = BuiltInNames();
}

}  // namespace engine
