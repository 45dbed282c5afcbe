/*
 * Forwards typed loads to ResourcesLoader and separately keeps two path-keyed caches. The loads
 * neither read nor fill those caches; entries come in through AddCache, AddDynamicCache and the
 * permanent set. That set is given by SetPermanentAssets, then loaded by InitPermanentAssets
 * through LoadPipelineMgr, whose completion runs the two start-up hooks and posts a message. The
 * caches belong to the instance, while the shared loader and the hooks are static.
 */
#include "services/res/ResMgr.h"

#include <any>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/GC.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/UIPackage.h"
#include "services/bundle/ABPakUtil.h"
#include "services/res/AssetLoader.h"
#include "services/res/LoadPipelineMgr.h"

// The returned reference is to the static slot itself, so it reads as null after DisposeLoader;
// copy the pointer to hold on to a loader. The next call after that makes a fresh one.
const std::shared_ptr<AssetLoader>& ResMgr::Loader() {
    if (!m_loader)
        m_loader = std::make_shared<AssetLoader>();
    return m_loader;
}

// As with the other callback loads below, isSync true runs func before this call returns;
// otherwise func is left to a coroutine. The callback is taken by value and moved on, so it is
// handed over without a second copy.
void ResMgr::LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSync) {
    ResourcesLoader::LoadObject(assetPath, std::move(func), isSync);
}

void ResMgr::LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSync) {
    ResourcesLoader::LoadPrefab(assetPath, std::move(func), isSync);
}

void ResMgr::LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSync) {
    ResourcesLoader::LoadGameObject(assetPath, std::move(func), isSync);
}

void ResMgr::LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSync) {
    ResourcesLoader::LoadSprite(assetPath, std::move(func), isSync);
}

void ResMgr::LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSync) {
    ResourcesLoader::LoadTexture(assetPath, std::move(func), isSync);
}

void ResMgr::LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSync) {
    ResourcesLoader::LoadAudioClip(assetPath, std::move(func), isSync);
}

void ResMgr::LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSync) {
    ResourcesLoader::LoadTextAsset(assetPath, std::move(func), isSync);
}

void ResMgr::LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSync) {
    ResourcesLoader::LoadMaterial(assetPath, std::move(func), isSync);
}

void ResMgr::LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSync) {
    ResourcesLoader::LoadShader(assetPath, std::move(func), isSync);
}

void ResMgr::LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSync) {
    ResourcesLoader::LoadFont(assetPath, std::move(func), isSync);
}

void ResMgr::LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSync) {
    ResourcesLoader::LoadVideoClip(assetPath, std::move(func), isSync);
}

void ResMgr::LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                    bool isSync) {
    ResourcesLoader::LoadAnimatorController(assetPath, std::move(func), isSync);
}

void ResMgr::LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func, bool isSync) {
    ResourcesLoader::LoadScriptableObject(assetPath, std::move(func), isSync);
}

// The SyncLoad group returns the result instead of using a callback. Null means that the asset was
// not found or, for the typed forms, did not convert to the asked type.
UAsset ResMgr::SyncLoadObject(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadObject(assetPath);
}

std::shared_ptr<const engine::TemplateAsset> ResMgr::SyncLoadPrefab(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadPrefab(assetPath);
}

// Every successful call makes another copy in the scene, and none is remembered here, so the
// caller has to keep the pointer it gets.
engine::GameObject* ResMgr::SyncLoadGameObject(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadGameObject(assetPath);
}

std::shared_ptr<const engine::Sprite> ResMgr::SyncLoadSprite(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadSprite(assetPath);
}

std::shared_ptr<const engine::Texture> ResMgr::SyncLoadTexture(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadTexture(assetPath);
}

std::shared_ptr<const engine::AudioClip> ResMgr::SyncLoadAudioClip(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadAudioClip(assetPath);
}

std::shared_ptr<const engine::TextAsset> ResMgr::SyncLoadTextAsset(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadTextAsset(assetPath);
}

std::shared_ptr<const engine::Material> ResMgr::SyncLoadMaterial(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadMaterial(assetPath);
}

std::shared_ptr<const engine::Shader> ResMgr::SyncLoadShader(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadShader(assetPath);
}

std::shared_ptr<const engine::Font> ResMgr::SyncLoadFont(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadFont(assetPath);
}

std::shared_ptr<const engine::VideoClip> ResMgr::SyncLoadVideoClip(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadVideoClip(assetPath);
}

std::shared_ptr<const engine::RuntimeAnimatorController> ResMgr::SyncLoadAnimatorController(
    const std::string& assetPath) {
    return ResourcesLoader::SyncLoadAnimatorController(assetPath);
}

std::shared_ptr<const engine::ScriptableObject> ResMgr::SyncLoadScriptableObject(const std::string& assetPath) {
    return ResourcesLoader::SyncLoadScriptableObject(assetPath);
}

// Removing an entry drops only the cache's own reference; the asset lives on while others share
// it. An entry that holds a null asset still counts as present, so deleting it logs nothing.
void ResMgr::DelCache(const std::string& assetPath) {
    if (assetsCacheDict.erase(assetPath) == 0)
        LogUtil::LogError("[ResMgr]Del Cache Asset Is Null:" + assetPath);
}

void ResMgr::DelDynamicCache(const std::string& assetPath) {
    if (assetsDynamicCacheDict.erase(assetPath) == 0)
        LogUtil::LogError("[ResMgr]Del Dynamic Asset Cache Is Null:" + assetPath);
}

// On a miss, asset keeps whatever the caller had in it. A true result only says that the path has
// an entry, so the asset still needs a null check.
bool ResMgr::TryGetCache(const std::string& assetPath, UAsset& asset) const {
    const auto it = assetsCacheDict.find(assetPath);
    if (it == assetsCacheDict.end())
        return false;
    asset = it->second;
    return true;
}

bool ResMgr::TryGetDynamicCache(const std::string& assetPath, UAsset& asset) const {
    const auto it = assetsDynamicCacheDict.find(assetPath);
    if (it == assetsDynamicCacheDict.end())
        return false;
    asset = it->second;
    return true;
}

engine::GameObject* ResMgr::GetInCacheGameObject(const std::string& assetPath) {
    const auto prefab = GetInCache<engine::TemplateAsset>(assetPath);
    // GetInCache gives null for an absent path, an empty entry and an asset that is not a
    // template, so all three end here. Passing nullptr to CheckAsset makes it log in each case.
    if (!prefab) {
        ResourcesLoader::CheckAsset(nullptr, assetPath);
        return nullptr;
    }
    return AssetConvert::CopyOf(prefab);
}

// Returns copies of the keys, so the list stays valid when the cache changes later. Paths whose
// entry is empty are listed too.
std::vector<std::string> ResMgr::GetCacheAssetsInfo() const {
    std::vector<std::string> paths;
    for (const auto& [path, asset] : assetsCacheDict)
        paths.push_back(path);
    return paths;
}

std::vector<std::string> ResMgr::GetDynamicAssetsCacheInfo() const {
    std::vector<std::string> paths;
    for (const auto& [path, asset] : assetsDynamicCacheDict)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<engine::AsyncOperation> ResMgr::GCAssets(bool isSystemGC) {
    // The collection has to come before the unload, so that references it gives up no longer count
    // when the engine looks for unused assets. Neither cache is emptied here, so both still hold
    // their entries afterwards.
    if (isSystemGC) {
        engine::GC::Collect();
        engine::GC::WaitForPendingFinalizers();
    }
    return engine::Resources::UnloadUnusedAssetsAsync();
}

// The caches are not touched: an entry for this asset stays until it is deleted or its cache is
// cleared.
void ResMgr::UnloadAssetObj(const UAsset& asset) {
    engine::Resources::UnloadAsset(asset);
}

void ResMgr::Unload(const std::string&) {}

void ResMgr::UnloadNullReferenceAssets() {}

void ResMgr::InitAssets() {
    AppDispatcher::Instance().Dispatch(AppMsg::System_AssetsInitComplete, std::any());
}

// SetPermanentAssets has to run first, or an empty set is passed on. The completion is a static
// function, so it is bound to no instance.
void ResMgr::InitPermanentAssets() {
    LoadPipelineMgr::Instance().LoadPermanentAssets(permanentAssetDict, &ResMgr::OnPermanentAssetsCached);
}

// Each hook may be unset and is then skipped. The message goes out last, so its listeners can
// count on both hooks having run.
void ResMgr::OnPermanentAssetsCached() {
    if (InitPermanentGraphics)
        InitPermanentGraphics();
    if (InitPermanentAudioClip)
        InitPermanentAudioClip();
    AppDispatcher::Instance().Dispatch(AppMsg::System_PermanentAssetsInitComplete, std::any());
}

// The loader is disposed before the reference is dropped, so anyone else still sharing it is left
// with a disposed loader. A second call finds no loader and does nothing.
void ResMgr::DisposeLoader() {
    if (m_loader) {
        m_loader->Dispose();
        m_loader.reset();
    }
}

// The permanent set and the two static hooks are kept; only the loader and the cache entries go.
void ResMgr::Dispose() {
    BaseMgr<ResMgr>::Dispose();
    DisposeLoader();
    assetsCacheDict.clear();
    assetsDynamicCacheDict.clear();
}

void ResMgr::AddFguiPackage(const std::string& path) {
    toolkit::UIPackage::AddPackage(path);
}

void ResMgr::AddFguiPackage(const std::shared_ptr<engine::AssetBundle>& assetBundle) {
    if (!assetBundle || !assetBundle->IsLoaded()) {
        LogUtil::LogError("[ResMgr]AddFguiPackage Error: No AssetBundle");
        return;
    }
    for (const std::string& entry : assetBundle->GetAllAssetNames()) {
        // Only plain ".json" entries are package descriptions; the compound forms are other asset kinds.
        const auto dot = entry.find('.', entry.rfind('/') + 1);
        // The search starts after the last "/" and takes everything from the first dot:
        // "UI/Main.json" gives ".json" and is kept, while "UI/Main.atlas.json" gives ".atlas.json"
        // and is skipped. Without a slash, npos + 1 wraps to 0, so the whole name is searched. The
        // comparison is case-sensitive.
        if (dot == std::string::npos || entry.compare(dot, std::string::npos, ".json") != 0)
            continue;
        const auto text =
            std::dynamic_pointer_cast<const engine::TextAsset>(assetBundle->LoadAsset(entry, engine::AssetKind::Text));
        // An entry that does not load as text is passed over without a log, and the remaining
        // entries are still added.
        if (text)
            toolkit::UIPackage::AddPackageFromJson(text->text(), assetBundle->name() + ":" + entry);
    }
}

std::string ResMgr::GetABPakName(const std::string& assetPath) const {
    return ABPakUtil::GetABPak(assetPath);
}

// For "Prefab/UI/Main" the last slash is at index 9, so the result is "Prefab/UI.bytes" and
// "Main". An extension stays in the asset name, and a path ending in "/" gives an empty one.
std::pair<std::string, std::string> ResMgr::GetPakAndAssetName(const std::string& assetPath) const {
    const auto slash = assetPath.rfind('/');
    std::string assetName = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
    return {GetABPakName(assetPath), std::move(assetName)};
}
