/*
 * Keeps track of loaded bundles and lets them go by reference count. Initialisation takes the
 * valid bundle names from the manifest, and UnloadAsset checks a caller's name against them before
 * releasing anything. A release that unloads a bundle also releases its recorded dependencies, so
 * InternalUnloadAB and UnloadAB call each other down the chain. Both change the shared tables,
 * which is why the bulk unloads work from a gathered list.
 */
#include "services/bundle/AssetBundleMgr.h"

#include <algorithm>
#include <cctype>

#include "framework/log/LogUtil.h"
#include "services/bundle/AssetBundleLoader.h"
#include "services/device/PlatformUtil.h"
#include "services/prefs/PathUtil.h"

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void AssetBundleMgr::InitAssetBundle(const std::function<void()>& onComplete) {
    LogUtil::Log("[AssetBundleMgr]Init AssetBundle");
    m_abLoadPath = PathUtil::PlatformDataPath();
    InitAssetBundleManifest();
    if (onComplete)
        onComplete();
}

void AssetBundleMgr::InitAssetBundleManifest() {
    // Emptied before the bundle is opened, so if that fails GetCheckABName rejects every name.
    m_abPakList.clear();
    const auto bundle = AssetBundleLoader::SyncLoadSingleAB(PlatformUtil::PlatformName());
    if (!bundle)
        return;
    m_abManifest = bundle->LoadManifest();
    if (m_abManifest) {
        for (const std::string& name : m_abManifest->GetAllAssetBundles())
            m_abPakList.push_back(Lower(name));
    }
    bundle->Unload(false);
}

void AssetBundleMgr::AddStaticAssetBundle(const std::string& name) {
    if (!IsStaticAssetBundle(name))
        staticAssetBundleList.push_back(name);
}

bool AssetBundleMgr::IsStaticAssetBundle(const std::string& name) const {
    return Holds(staticAssetBundleList, name);
}

std::string AssetBundleMgr::GetCheckABName(const std::string& name) const {
    std::string lower = Lower(name);
    // "Shared/StaticShared.bytes" comes back as "shared/staticshared.bytes" when listed;
    // UnloadAsset takes an empty result as failure.
    if (!lower.empty() && Holds(m_abPakList, lower))
        return lower;
    LogUtil::LogError("[AssetBundleMgr]GetCheckABPakName Error:" + lower);
    return {};
}

std::shared_ptr<AssetBundleItem> AssetBundleMgr::GetLoadedAssetBundle(const std::string& name) const {
    const auto it = loadedABItemDic.find(name);
    if (it == loadedABItemDic.end())
        return nullptr;
    // A bundle without a record counts as having no dependencies. If A is recorded with B and B is
    // not in the table, A is reported as not loaded although its own entry is there.
    if (const auto deps = dependencieDic.find(name); deps != dependencieDic.end()) {
        for (const std::string& dep : deps->second) {
            if (!loadedABItemDic.contains(dep))
                return nullptr;
        }
    }
    return it->second;
}

std::vector<std::string> AssetBundleMgr::GetABAllDependencies(const std::string& name) const {
    return m_abManifest ? m_abManifest->GetAllDependencies(name) : std::vector<std::string>{};
}

void AssetBundleMgr::UnloadAsset(const std::string& name, bool isThorough) {
    const std::string checked = GetCheckABName(name);
    if (!checked.empty())
        InternalUnloadAB(checked, isThorough);
}

void AssetBundleMgr::InternalUnloadAB(const std::string& name, bool isThorough) {
    const auto item = GetLoadedAssetBundle(name);
    if (!item)
        return;
    item->RemoveReferenced();
    // Waiting requests keep the bundle loaded even if this release left it unloadable.
    if (item->CanUnload() && !loadReqDic.contains(name))
        UnloadAB(item, isThorough);
}

void AssetBundleMgr::UnloadAB(const std::shared_ptr<AssetBundleItem>& item, bool isThorough) {
    const std::string name = item->abName;
    item->Unload(isThorough);
    // The entry goes before the dependencies are released, so a dependency that leads back to this
    // bundle finds nothing and the recursion ends.
    loadedABItemDic.erase(name);
    const auto deps = dependencieDic.find(name);
    if (deps == dependencieDic.end())
        return;
    // Copied because the record is erased next, and the nested calls change the same table during
    // the loop.
    const std::vector<std::string> recorded = deps->second;
    dependencieDic.erase(name);
    for (const std::string& dep : recorded)
        InternalUnloadAB(dep, isThorough);
}

void AssetBundleMgr::UnloadNullReferenceAB() {
    unloadABItems.clear();
    for (const auto& [name, item] : loadedABItemDic) {
        if (!item->CanUnload())
            continue;
        // One unreferenced bundle with requests waiting calls off the whole pass, before anything
        // has been unloaded.
        if (loadReqDic.contains(name)) {
            unloadABItems.clear();
            return;
        }
        unloadABItems.push_back(item);
    }
    const auto gathered = std::move(unloadABItems);
    unloadABItems.clear();
    for (const auto& item : gathered) {
        // An earlier turn of this loop may already have unloaded this item as a dependency.
        // Comparing the pointer too spares a new item registered under the same name.
        const auto it = loadedABItemDic.find(item->abName);
        if (it != loadedABItemDic.end() && it->second == item)
            UnloadAB(item, true);
    }
}

void AssetBundleMgr::UnloadAllLoadedAB() {
    unloadABItems.clear();
    for (const auto& entry : loadedABItemDic)
        unloadABItems.push_back(entry.second);
    // Gathered without asking CanUnload or looking for waiting requests, so neither holds a bundle
    // back here.
    const auto gathered = std::move(unloadABItems);
    unloadABItems.clear();
    for (const auto& item : gathered) {
        const auto it = loadedABItemDic.find(item->abName);
        if (it != loadedABItemDic.end() && it->second == item)
            UnloadAB(item, true);
    }
    LogUtil::Log("[AssetBundleMgr]UnloadAllLoadedAB");
}

std::vector<std::shared_ptr<AssetBundleItem>> AssetBundleMgr::GetLoadedABsInfo() const {
    std::vector<std::shared_ptr<AssetBundleItem>> items;
    for (const auto& entry : loadedABItemDic)
        items.push_back(entry.second);
    return items;
}

std::shared_ptr<AssetBundleItem> AssetBundleMgr::AddLoadedAssetBundle(const std::string& name,
                                                                      std::shared_ptr<engine::AssetBundle> bundle) {
    auto item = std::make_shared<AssetBundleItem>(name, std::move(bundle));
    loadedABItemDic.insert_or_assign(name, item);
    // Recorded again here: an unload of an earlier registration during an asynchronous load erased the record that
    // the dependency step wrote, and the references it took must still be released with this one.
    if (auto deps = GetABAllDependencies(name); !deps.empty())
        dependencieDic.insert_or_assign(name, std::move(deps));
    return item;
}

bool AssetBundleMgr::IsLoadingDependency(const std::string& name) const {
    return Holds(loadDepABReqList, name);
}

void AssetBundleMgr::Dispose() {
    BaseMgr<AssetBundleMgr>::Dispose();
    // Must run before the tables are cleared, since UnloadAB reads the dependency records to
    // release what each bundle held.
    UnloadAllLoadedAB();
    m_abPakList.clear();
    dependencieDic.clear();
    loadedABItemDic.clear();
    loadReqDic.clear();
    loadDepABReqList.clear();
    staticAssetBundleList.clear();
    unloadABItems.clear();
    m_abManifest = nullptr;
}
