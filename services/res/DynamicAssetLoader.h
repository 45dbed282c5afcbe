#pragma once
// The loader of windows, views, object pools and effects: it looks in the dynamic cache first, then in the
// persistent one, and keeps what it had to load synchronously in the dynamic cache (an empty result too; for a
// copy, only the template), which every scene switch empties.
#include <memory>
#include <string>

#include "services/res/AssetLoader.h"

class DynamicAssetLoader : public AssetLoader {
public:
    template <typename T>
    std::shared_ptr<const T> GetInDynamicCache(const std::string& assetPath) {
        if (!IsUsable("GetInDynamicCache", assetPath))
            return nullptr;
        return ResMgr::Instance().GetInDynamicCache<T>(assetPath);
    }
    void AddDynamicAssetCache(const std::string& assetPath, const UAsset& asset);

protected:
    bool FindCached(const std::string& assetPath, UAsset& asset) const override;
    void KeepSyncResult(const std::string& assetPath, const UAsset& asset) override;
};
