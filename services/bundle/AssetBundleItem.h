#pragma once
// One loaded bundle with its reference count: one for every asset handed out from it and one for every loaded
// bundle that depends on it. A static bundle is never unloaded by counting.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/AssetBundle.h"

class AssetBundleItem {
public:
    // IsStatic from the manager's static list.
    AssetBundleItem(std::string abName, std::shared_ptr<engine::AssetBundle> assetBundle);

    std::string abName;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    int32_t Referenced = 0;
    bool IsStatic = false;

    const std::shared_ptr<engine::AssetBundle>& GetAssetBundle() const { return assetBundle; }
    void AddReferenced() { ++Referenced; }
    void RemoveReferenced() { --Referenced; }
    bool CanUnload() const { return !IsStatic && Referenced <= 0; }
    // Unloads the bundle in the engine (with its assets when asked) and drops the handle.
    void Unload(bool unloadAllLoadedObjects);
};
