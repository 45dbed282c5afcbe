#pragma once
// A loader that remembers what its owner loaded. It answers from the resource manager's caches when it can
// (calling back inside the call), otherwise forwards to ResMgr and lists the path in loadedPaths (once per load,
// in call order; cache hits are not listed). It never frees assets: Release forgets the list, ClearCache removes
// the listed paths from the persistent cache. After Dispose every call logs an error and does nothing.
//
// AssetLoader looks in the persistent cache; DynamicAssetLoader looks in the dynamic cache first and keeps its
// synchronous results there.
//
// Every typed operation is Load<T> or SyncLoad<T> of the kind's asset class (LoadTexture is Load<engine::Texture>,
// LoadObject Load<engine::Asset>, LoadPrefab Load<engine::TemplateAsset>, LoadGameObject
// Load<engine::GameObject>); AssetLoadKind<T> says what each kind gives its caller.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "services/res/ResMgr.h"

// What a load of asset class T gives its caller, and how a miss reaches the resource manager. As a rule: the
// asset as T, through ResMgr's generic operations. A sprite and a live copy have rules of their own (below).
template <typename T>
struct AssetLoadKind {
    using Result = std::shared_ptr<const T>;
    using Func = std::function<void(const Result&)>;
    // What a synchronous load from the resources gives (and a dynamic loader keeps).
    using Loaded = Result;

    static Result FromCache(const UAsset& hit, const std::string&) { return AssetConvert::As<T>(hit); }
    static void Load(const std::string& assetPath, Func func, bool isSync) {
        ResMgr::Instance().Load<T>(assetPath, std::move(func), isSync);
    }
    static Loaded SyncLoad(const std::string& assetPath) { return ResMgr::Instance().SyncLoad<T>(assetPath); }
    static Result Give(const Loaded& asset) { return asset; }
};

// A sprite is stored as the template that carries it; a cached path may hold either.
template <>
struct AssetLoadKind<engine::Sprite> {
    using Result = std::shared_ptr<const engine::Sprite>;
    using Func = LoadedSpriteFunc;
    using Loaded = Result;

    static Result FromCache(const UAsset& hit, const std::string& assetPath);
    static void Load(const std::string& assetPath, Func func, bool isSync);
    static Loaded SyncLoad(const std::string& assetPath);
    static Result Give(const Loaded& asset) { return asset; }
};

// A live copy of the template: each call makes a new one; only the template is kept.
template <>
struct AssetLoadKind<engine::GameObject> {
    using Result = engine::GameObject*;
    using Func = LoadedGameObjectFunc;
    using Loaded = std::shared_ptr<const engine::TemplateAsset>;

    static Result FromCache(const UAsset& hit, const std::string& assetPath);
    static void Load(const std::string& assetPath, Func func, bool isSync);
    static Loaded SyncLoad(const std::string& assetPath);
    static Result Give(const Loaded& asset);
};

class AssetLoader {
public:
    static constexpr bool IsResourcesMode = true;
    static constexpr bool IsSyncMode = false;

    AssetLoader() = default;
    virtual ~AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSync = false) {
        Load<engine::Asset>(assetPath, std::move(func), isSync);
    }
    void LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSync = false) {
        Load<engine::TemplateAsset>(assetPath, std::move(func), isSync);
    }
    void LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSync = false) {
        Load<engine::GameObject>(assetPath, std::move(func), isSync);
    }
    void LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSync = false) {
        Load<engine::Sprite>(assetPath, std::move(func), isSync);
    }
    void LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSync = false) {
        Load<engine::Texture>(assetPath, std::move(func), isSync);
    }
    void LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSync = false) {
        Load<engine::AudioClip>(assetPath, std::move(func), isSync);
    }
    void LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSync = false) {
        Load<engine::TextAsset>(assetPath, std::move(func), isSync);
    }
    void LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSync = false) {
        Load<engine::Material>(assetPath, std::move(func), isSync);
    }
    void LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSync = false) {
        Load<engine::Shader>(assetPath, std::move(func), isSync);
    }
    void LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSync = false) {
        Load<engine::Font>(assetPath, std::move(func), isSync);
    }
    void LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSync = false) {
        Load<engine::VideoClip>(assetPath, std::move(func), isSync);
    }
    void LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                bool isSync = false) {
        Load<engine::RuntimeAnimatorController>(assetPath, std::move(func), isSync);
    }
    void LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func, bool isSync = false) {
        Load<engine::ScriptableObject>(assetPath, std::move(func), isSync);
    }

    UAsset SyncLoadObject(const std::string& assetPath) { return SyncLoad<engine::Asset>(assetPath); }
    std::shared_ptr<const engine::TemplateAsset> SyncLoadPrefab(const std::string& assetPath) {
        return SyncLoad<engine::TemplateAsset>(assetPath);
    }
    engine::GameObject* SyncLoadGameObject(const std::string& assetPath) {
        return SyncLoad<engine::GameObject>(assetPath);
    }
    std::shared_ptr<const engine::Sprite> SyncLoadSprite(const std::string& assetPath) {
        return SyncLoad<engine::Sprite>(assetPath);
    }
    std::shared_ptr<const engine::Texture> SyncLoadTexture(const std::string& assetPath) {
        return SyncLoad<engine::Texture>(assetPath);
    }
    std::shared_ptr<const engine::AudioClip> SyncLoadAudioClip(const std::string& assetPath) {
        return SyncLoad<engine::AudioClip>(assetPath);
    }
    std::shared_ptr<const engine::TextAsset> SyncLoadTextAsset(const std::string& assetPath) {
        return SyncLoad<engine::TextAsset>(assetPath);
    }
    std::shared_ptr<const engine::Material> SyncLoadMaterial(const std::string& assetPath) {
        return SyncLoad<engine::Material>(assetPath);
    }
    std::shared_ptr<const engine::Shader> SyncLoadShader(const std::string& assetPath) {
        return SyncLoad<engine::Shader>(assetPath);
    }
    std::shared_ptr<const engine::Font> SyncLoadFont(const std::string& assetPath) {
        return SyncLoad<engine::Font>(assetPath);
    }
    std::shared_ptr<const engine::VideoClip> SyncLoadVideoClip(const std::string& assetPath) {
        return SyncLoad<engine::VideoClip>(assetPath);
    }
    std::shared_ptr<const engine::RuntimeAnimatorController> SyncLoadAnimatorController(const std::string& assetPath) {
        return SyncLoad<engine::RuntimeAnimatorController>(assetPath);
    }
    std::shared_ptr<const engine::ScriptableObject> SyncLoadScriptableObject(const std::string& assetPath) {
        return SyncLoad<engine::ScriptableObject>(assetPath);
    }

    // A hit calls back at once with the cached asset taken as the kind; a miss goes to ResMgr and lists the path.
    template <typename T>
    void Load(const std::string& assetPath, typename AssetLoadKind<T>::Func func, bool isSync = false) {
        if (!IsUsable("Load", KindName<T>(), assetPath))
            return;
        UAsset hit;
        if (FindCached(assetPath, hit)) {
            if (func)
                func(AssetLoadKind<T>::FromCache(hit, assetPath));
            return;
        }
        AssetLoadKind<T>::Load(assetPath, std::move(func), isSync);
        AddLoadedPath(assetPath);
    }
    // A hit returns the cached asset taken as the kind; a miss loads through ResMgr, lists the path and keeps the
    // result by the loader's rule.
    template <typename T>
    typename AssetLoadKind<T>::Result SyncLoad(const std::string& assetPath) {
        if (!IsUsable("SyncLoad", KindName<T>(), assetPath))
            return nullptr;
        UAsset hit;
        if (FindCached(assetPath, hit))
            return AssetLoadKind<T>::FromCache(hit, assetPath);
        auto asset = AssetLoadKind<T>::SyncLoad(assetPath);
        AddLoadedPath(assetPath);
        KeepSyncResult(assetPath, asset);
        return AssetLoadKind<T>::Give(asset);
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
    // False, after logging, once the loader is disposed. The operation's name is `operation` followed by `kind`.
    bool IsUsable(const char* operation, const std::string& assetPath) const {
        return IsUsable(operation, "", assetPath);
    }
    bool IsUsable(const char* operation, const char* kind, const std::string& assetPath) const;

private:
    // The kind in the names of the typed operations ("Texture" in LoadTexture); empty for other classes.
    template <typename T>
    static constexpr const char* KindName() {
        if constexpr (std::is_same_v<T, engine::Asset>)
            return "Object";
        else if constexpr (std::is_same_v<T, engine::TemplateAsset>)
            return "Prefab";
        else if constexpr (std::is_same_v<T, engine::GameObject>)
            return "GameObject";
        else if constexpr (std::is_same_v<T, engine::Sprite>)
            return "Sprite";
        else if constexpr (std::is_same_v<T, engine::Texture>)
            return "Texture";
        else if constexpr (std::is_same_v<T, engine::AudioClip>)
            return "AudioClip";
        else if constexpr (std::is_same_v<T, engine::TextAsset>)
            return "TextAsset";
        else if constexpr (std::is_same_v<T, engine::Material>)
            return "Material";
        else if constexpr (std::is_same_v<T, engine::Shader>)
            return "Shader";
        else if constexpr (std::is_same_v<T, engine::Font>)
            return "Font";
        else if constexpr (std::is_same_v<T, engine::VideoClip>)
            return "VideoClip";
        else if constexpr (std::is_same_v<T, engine::RuntimeAnimatorController>)
            return "AnimatorController";
        else if constexpr (std::is_same_v<T, engine::ScriptableObject>)
            return "ScriptableObject";
        else
            return "";
    }

    std::vector<std::string> loadedPaths;
    bool isDisposed = false;
};
