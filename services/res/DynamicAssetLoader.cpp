/*
 * Routes the loader's cache lookup and its keeping of synchronous results to the caches of ResMgr.
 */
#include "services/res/DynamicAssetLoader.h"

void DynamicAssetLoader::AddDynamicAssetCache(const std::string& assetPath, const UAsset& asset) {
    if (IsUsable("AddDynamicAssetCache", assetPath))
        ResMgr::Instance().AddDynamicCache(assetPath, asset);
}

bool DynamicAssetLoader::FindCached(const std::string& assetPath, UAsset& asset) const {
    const ResMgr& mgr = ResMgr::Instance();
    // The || stops at the first hit, so a path held in both caches yields the dynamic entry.
    return mgr.TryGetDynamicCache(assetPath, asset) || mgr.TryGetCache(assetPath, asset);
}

void DynamicAssetLoader::KeepSyncResult(const std::string& assetPath, const UAsset& asset) {
    AddDynamicAssetCache(assetPath, asset);
}
