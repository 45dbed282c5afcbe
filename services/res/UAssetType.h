#pragma once
// The asset kinds shared by every loader and preload set. Kinds 1 to 13 are accepted by value by the loaders and
// the preload sets; Generic serves only the generic operations.
#include <cstdint>
#include <string>

#include "platform/runtime/OrderedMap.h"

enum class UAssetType : int32_t {
    Generic = 0,
    Object = 1,
    Prefab = 2,
    GameObject = 3,
    Sprite = 4,
    Texture = 5,
    AudioClip = 6,
    TextAsset = 7,
    Material = 8,
    Shader = 9,
    Font = 10,
    VideoClip = 11,
    RuntimeAnimatorController = 12,
    ScriptableObject = 13,
};

// Whether the value is one of the kinds 1 to 13.
inline bool IsLoadableAssetType(UAssetType type) {
    return static_cast<int32_t>(type) >= 1 && static_cast<int32_t>(type) <= 13;
}

// A set of assets to load: resource path -> kind, in the order the entries were added.
using AssetTypeDict = runtime::OrderedMap<std::string, UAssetType>;
