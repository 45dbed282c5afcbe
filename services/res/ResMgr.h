#pragma once
// The single door to engine assets by resource path: every typed load goes through ResourcesLoader; the manager
// keeps the persistent and the dynamic asset caches (path as written -> asset, first entry wins, an empty entry
// counts), the permanent asset set, the shared loader and the two asset start-up steps of the main scene.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/runtime/OrderedMap.h"
#include "services/res/ResourcesLoader.h"
#include "services/res/UAssetType.h"

class AssetLoader;

class ResMgr : public BaseMgr<ResMgr> {
public:
    static constexpr bool IsResourcesMode = true;
    static constexpr bool IsSyncMode = false;
    static constexpr bool IsUseEncryptTexture = false;

    using AssetCache = runtime::OrderedMap<std::string, UAsset>;

    // The framework's shared loader, made on first use; dropped by DisposeLoader.
    static const std::shared_ptr<AssetLoader>& Loader();

    // The steps that follow the permanent set once it is cached, in this order: the graphics caches take their
    // shaders, materials and fonts, then the audio manager its clips. Empty until those managers fill them.
    static inline std::function<void()> InitPermanentGraphics;
    static inline std::function<void()> InitPermanentAudioClip;

    void LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSync = false);
    void LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSync = false);
    void LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSync = false);
    void LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSync = false);
    void LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSync = false);
    void LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSync = false);
    void LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSync = false);
    void LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSync = false);
    void LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSync = false);
    void LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSync = false);
    void LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSync = false);
    void LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                bool isSync = false);
    void LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func, bool isSync = false);

    UAsset SyncLoadObject(const std::string& assetPath);
    std::shared_ptr<const engine::TemplateAsset> SyncLoadPrefab(const std::string& assetPath);
    engine::GameObject* SyncLoadGameObject(const std::string& assetPath);
    std::shared_ptr<const engine::Sprite> SyncLoadSprite(const std::string& assetPath);
    std::shared_ptr<const engine::Texture> SyncLoadTexture(const std::string& assetPath);
    std::shared_ptr<const engine::AudioClip> SyncLoadAudioClip(const std::string& assetPath);
    std::shared_ptr<const engine::TextAsset> SyncLoadTextAsset(const std::string& assetPath);
    std::shared_ptr<const engine::Material> SyncLoadMaterial(const std::string& assetPath);
    std::shared_ptr<const engine::Shader> SyncLoadShader(const std::string& assetPath);
    std::shared_ptr<const engine::Font> SyncLoadFont(const std::string& assetPath);
    std::shared_ptr<const engine::VideoClip> SyncLoadVideoClip(const std::string& assetPath);
    std::shared_ptr<const engine::RuntimeAnimatorController> SyncLoadAnimatorController(const std::string& assetPath);
    std::shared_ptr<const engine::ScriptableObject> SyncLoadScriptableObject(const std::string& assetPath);

    template <typename T>
    void Load(const std::string& assetPath, std::function<void(const std::shared_ptr<const T>&)> func,
              bool isSync = false) {
        ResourcesLoader::Load<T>(assetPath, std::move(func), isSync);
    }
    template <typename T>
    std::shared_ptr<const T> SyncLoad(const std::string& assetPath) {
        return ResourcesLoader::SyncLoad<T>(assetPath);
    }

    bool HasCache(const std::string& assetPath) const { return assetsCacheDict.contains(assetPath); }
    bool HasDynamicCache(const std::string& assetPath) const { return assetsDynamicCacheDict.contains(assetPath); }
    void AddCache(const std::string& assetPath, const UAsset& asset) { assetsCacheDict.try_emplace(assetPath, asset); }
    void AddDynamicCache(const std::string& assetPath, const UAsset& asset) {
        assetsDynamicCacheDict.try_emplace(assetPath, asset);
    }
    // An absent path logs an error and changes nothing.
    void DelCache(const std::string& assetPath);
    void DelDynamicCache(const std::string& assetPath);
    // The cached asset when it is a T; nothing for an absent path, an empty entry or another kind.
    template <typename T>
    std::shared_ptr<const T> GetInCache(const std::string& assetPath) const {
        return Find<T>(assetsCacheDict, assetPath);
    }
    template <typename T>
    std::shared_ptr<const T> GetInDynamicCache(const std::string& assetPath) const {
        return Find<T>(assetsDynamicCacheDict, assetPath);
    }
    // Whether the path is cached; `asset` gets the entry (maybe empty). The loaders' lookups.
    bool TryGetCache(const std::string& assetPath, UAsset& asset) const;
    bool TryGetDynamicCache(const std::string& assetPath, UAsset& asset) const;
    // A new copy of the cached template; with no template cached at the path, the missing asset is logged and
    // nothing is copied.
    engine::GameObject* GetInCacheGameObject(const std::string& assetPath);
    void ClearDynamicCache() { assetsDynamicCacheDict.clear(); }
    std::vector<std::string> GetCacheAssetsInfo() const;
    std::vector<std::string> GetDynamicAssetsCacheInfo() const;

    // With isSystemGC a collection first; then the engine unloads every asset nothing references, finishing in a
    // later frame.
    std::shared_ptr<engine::AsyncOperation> GCAssets(bool isSystemGC);
    void UnloadAssetObj(const UAsset& asset);
    // Nothing to do in the resources mode.
    void Unload(const std::string& assetPath);
    void UnloadNullReferenceAssets();

    // Posts System_AssetsInitComplete (100) within the call.
    void InitAssets();
    // Loads the permanent set into the persistent cache; then InitPermanentGraphics, InitPermanentAudioClip and
    // System_PermanentAssetsInitComplete (101).
    void InitPermanentAssets();
    void SetPermanentAssets(const AssetTypeDict& assets) { permanentAssetDict = assets; }
    const AssetTypeDict& GetPermanentAssets() const { return permanentAssetDict; }

    // Adds the UI package at a resource path ("UI/" + package name) to the UI toolkit.
    void AddFguiPackage(const std::string& path);
    // Adds the UI package held by a bundle: each package description in it (a ".json" text entry).
    void AddFguiPackage(const std::shared_ptr<engine::AssetBundle>& assetBundle);

    // The bundle that holds the asset at a path, by the folder rules ("Prefab/UI/Main" -> "Prefab/UI.bytes");
    // empty (logged) for a path no rule covers.
    std::string GetABPakName(const std::string& assetPath) const;
    // The bundle name and the asset name: the text after the last "/" (the whole path without one).
    std::pair<std::string, std::string> GetPakAndAssetName(const std::string& assetPath) const;

    static void DisposeLoader();
    // The base's step, DisposeLoader, then both caches are emptied.
    void Dispose() override;

private:
    template <typename T>
    static std::shared_ptr<const T> Find(const AssetCache& cache, const std::string& assetPath) {
        const auto it = cache.find(assetPath);
        return it == cache.end() ? nullptr : AssetConvert::As<T>(it->second);
    }
    static void OnPermanentAssetsCached();

    static inline std::shared_ptr<AssetLoader> m_loader;

    AssetTypeDict permanentAssetDict;
    AssetCache assetsCacheDict;
    AssetCache assetsDynamicCacheDict;
};
