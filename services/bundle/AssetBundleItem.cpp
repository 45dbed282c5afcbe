/*
 * Reads a bundle's static flag once on construction and releases its engine handle on unload.
 */
#include "services/bundle/AssetBundleItem.h"

#include "services/bundle/AssetBundleMgr.h"

AssetBundleItem::AssetBundleItem(std::string abName, std::shared_ptr<engine::AssetBundle> assetBundle)
    : abName(std::move(abName)), assetBundle(std::move(assetBundle)) {
    // The parameter has been moved from, so the lookup must use the member.
    IsStatic = AssetBundleMgr::Instance().IsStaticAssetBundle(this->abName);
}

void AssetBundleItem::Unload(bool unloadAllLoadedObjects) {
    if (assetBundle)
        assetBundle->Unload(unloadAllLoadedObjects);
    assetBundle = nullptr;
}
