#pragma once
// The 32 object layers by name. The engine's built-in layers are 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; a product names its own layers from 8 on. A new engine does not
// reset the names: Reset() does.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    static constexpr int32_t LayerCount = 32;

    // The layer's index, or -1 when no layer has that name.
    static int32_t NameToLayer(const std::string& layerName);
    // The layer's name, or empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int32_t layer);
    // The mask with the bit of every named layer; names that name no layer add nothing.
    static int32_t GetMask(std::initializer_list<std::string> layerNames);

    // Names a layer (empty: unnamed); an index outside 0..31 is ignored.
    static void SetLayerName(int32_t layer, const std::string& layerName);
    // Back to the built-in names only.
    static void Reset();
};

}  // namespace engine
