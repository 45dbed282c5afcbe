#pragma once
// The asset bundles of the platform data folder: the manifest (every bundle name and the dependencies between
// bundles), one reference-counted entry per loaded bundle, the asynchronous requests waiting for a bundle, the
// dependencies being loaded and the permanent (static) bundles. Names are kept in lower case with their
// extension ("shared/staticshared.bytes").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/runtime/OrderedMap.h"
#include "services/bundle/ABLoadRequest.h"
#include "services/bundle/AssetBundleItem.h"

class AssetBundleMgr : public BaseMgr<AssetBundleMgr> {
public:
    using RequestList = std::vector<std::shared_ptr<ABLoadRequest>>;

    std::string m_abLoadPath;
    std::shared_ptr<const engine::AssetBundleManifest> m_abManifest;
    std::vector<std::string> m_abPakList;
    // For each bundle loaded through this manager, its dependencies as the manifest gives them.
    runtime::OrderedMap<std::string, std::vector<std::string>> dependencieDic;
    runtime::OrderedMap<std::string, std::shared_ptr<AssetBundleItem>> loadedABItemDic;
    // Asynchronous requests waiting for a bundle; an entry exists while that bundle is being served. The list is
    // shared so that the routine serving it sees requests that join meanwhile.
    runtime::OrderedMap<std::string, std::shared_ptr<RequestList>> loadReqDic;
    std::vector<std::string> loadDepABReqList;
    std::vector<std::string> staticAssetBundleList;
    std::vector<std::shared_ptr<AssetBundleItem>> unloadABItems;

    // Logs "[AssetBundleMgr]Init AssetBundle", sets the folder, reads the manifest, then calls onComplete.
    void InitAssetBundle(const std::function<void()>& onComplete);
    // Reads the manifest from the bundle named after the platform (not registered; unloaded, the manifest kept).
    void InitAssetBundleManifest();

    void AddStaticAssetBundle(const std::string& name);
    bool IsStaticAssetBundle(const std::string& name) const;

    // The name in lower case when the manifest lists it; otherwise the error "[AssetBundleMgr]GetCheckABPakName
    // Error:" with the lower-case name, and the empty text.
    std::string GetCheckABName(const std::string& name) const;
    // The entry of a loaded bundle whose recorded dependencies are all loaded too; null otherwise.
    std::shared_ptr<AssetBundleItem> GetLoadedAssetBundle(const std::string& name) const;
    std::string GetFullLoadPath(const std::string& name) const { return m_abLoadPath + name; }
    // The manifest's complete dependency list of the bundle (empty without a manifest).
    std::vector<std::string> GetABAllDependencies(const std::string& name) const;

    // Releases one reference of the bundle; an unlisted name only logs the error of GetCheckABName.
    void UnloadAsset(const std::string& name, bool isThorough);
    // The release of a checked name: one reference less; unloaded when it can be and no request waits for it.
    void InternalUnloadAB(const std::string& name, bool isThorough);
    // Unloads the bundle, forgets it and releases one reference of each recorded dependency.
    void UnloadAB(const std::shared_ptr<AssetBundleItem>& item, bool isThorough);
    // Unloads, with their assets, the bundles nobody holds, unless one of them has requests waiting.
    void UnloadNullReferenceAB();
    // Unloads every loaded bundle with its assets, the static ones included.
    void UnloadAllLoadedAB();
    std::vector<std::shared_ptr<AssetBundleItem>> GetLoadedABsInfo() const;

    // Registers a loaded bundle under its checked name, with its dependency record.
    std::shared_ptr<AssetBundleItem> AddLoadedAssetBundle(const std::string& name,
                                                          std::shared_ptr<engine::AssetBundle> bundle);
    bool IsLoadingDependency(const std::string& name) const;

    // The base's step, UnloadAllLoadedAB, then every table and list is emptied and the manifest dropped.
    void Dispose() override;
};
