#pragma once
// A loader that remembers what its owner loaded. It answers from the resource manager's caches when it can
// (calling back inside the call), otherwise forwards to ResMgr and lists the path in loadedPaths (once per load,
// in call order; cache hits are not listed). It never frees assets: Release forgets the list, ClearCache removes
// the listed paths from the persistent cache. After Dispose every call logs an error and does nothing.
//
// AssetLoader looks in the persistent cache; DynamicAssetLoader looks in the dynamic cache first and keeps its
// synchronous results there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/res/ResMgr.h"

class AssetLoader {
public:
    static constexpr bool IsResourcesMode = true;
    static constexpr bool IsSyncMode = false;

    AssetLoader() = default;
    virtual ~AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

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
        if (!IsUsable("Load", assetPath))
            return;
        UAsset hit;
        if (FindCached(assetPath, hit)) {
            if (func)
                func(AssetConvert::As<T>(hit));
            return;
        }
        ResMgr::Instance().Load<T>(assetPath, std::move(func), isSync);
        AddLoadedPath(assetPath);
    }
    template <typename T>
    std::shared_ptr<const T> SyncLoad(const std::string& assetPath) {
        if (!IsUsable("SyncLoad", assetPath))
            return nullptr;
        UAsset hit;
        if (FindCached(assetPath, hit))
            return AssetConvert::As<T>(hit);
        auto asset = ResMgr::Instance().SyncLoad<T>(assetPath);
        AddLoadedPath(assetPath);
        KeepSyncResult(assetPath, asset);
        return asset;
    }

    // Kinds 1 to 13: the typed asynchronous operation, its result passed on as a plain asset (kind GameObject
    // passes on the template, without a copy). Generic and other values do nothing and never call back.
    void LoadTypeAsset(const std::string& assetPath, UAssetType type, LoadedObjectFunc func, bool isSync = false);
    // The synchronous operation of the kind as a plain asset (kind GameObject gives the template, without a copy);
    // nothing for other values.
    UAsset SyncLoadTypeAsset(const std::string& assetPath, UAssetType type, bool isSync = false);

    // Fills the persistent cache from SyncLoadTypeAsset when it lacks the path (an empty result too), then returns
    // the persistent cache's entry as T.
    template <typename T>
    std::shared_ptr<const T> GetCache(const std::string& assetPath, UAssetType type) {
        if (!IsUsable("GetCache", assetPath))
            return nullptr;
        ResMgr& mgr = ResMgr::Instance();
        if (!mgr.HasCache(assetPath))
            mgr.AddCache(assetPath, SyncLoadTypeAsset(assetPath, type));
        return mgr.GetInCache<T>(assetPath);
    }
    // A new copy of GetCache of the path as a template; a path cached without a template is logged as missing and
    // nothing is copied.
    engine::GameObject* GetCacheGameObject(const std::string& assetPath);
    template <typename T>
    std::shared_ptr<const T> GetInCache(const std::string& assetPath) {
        if (!IsUsable("GetInCache", assetPath))
            return nullptr;
        return ResMgr::Instance().GetInCache<T>(assetPath);
    }

    void AddLoadedPath(const std::string& assetPath);
    // ResMgr.DelCache for each listed path, in order; the list stays.
    void ClearCache();
    void Release();
    void Dispose();

    const std::vector<std::string>& LoadedPaths() const { return loadedPaths; }
    bool IsDisposed() const { return isDisposed; }

protected:
    // Whether a cache holds the path, with its entry (maybe empty).
    virtual bool FindCached(const std::string& assetPath, UAsset& asset) const;
    // What happens to a synchronous result loaded from the resources.
    virtual void KeepSyncResult(const std::string& assetPath, const UAsset& asset);
    // False, after logging, once the loader is disposed.
    bool IsUsable(const char* operation, const std::string& assetPath) const;

private:
    std::vector<std::string> loadedPaths;
    bool isDisposed = false;
};
