#include "services/res/AssetLoader.h"

#include "framework/log/LogUtil.h"

namespace {

// A cached template's copy; a cached entry that holds no template is a missing asset, never copied.
engine::GameObject* CopyOfCached(const UAsset& hit, const std::string& assetPath) {
    if (!AssetConvert::AsPrefab(hit)) {
        ResourcesLoader::CheckAsset(nullptr, assetPath);
        return nullptr;
    }
    return AssetConvert::CopyOf(hit);
}

// A cached sprite path holds the sprite itself, or the template that carries it.
std::shared_ptr<const engine::Sprite> SpriteOfCached(const UAsset& hit) {
    if (auto sprite = AssetConvert::As<engine::Sprite>(hit))
        return sprite;
    return AssetConvert::AsSprite(hit);
}

// A cached entry as the plain asset a load of that kind passes on (the template for Prefab and GameObject).
UAsset CachedAs(const UAsset& hit, UAssetType type) {
    switch (type) {
        case UAssetType::Object:
            return hit;
        case UAssetType::Prefab:
        case UAssetType::GameObject:
            return AssetConvert::AsPrefab(hit);
        case UAssetType::Sprite:
            return SpriteOfCached(hit);
        case UAssetType::Texture:
            return AssetConvert::As<engine::Texture>(hit);
        case UAssetType::AudioClip:
            return AssetConvert::As<engine::AudioClip>(hit);
        case UAssetType::TextAsset:
            return AssetConvert::As<engine::TextAsset>(hit);
        case UAssetType::Material:
            return AssetConvert::As<engine::Material>(hit);
        case UAssetType::Shader:
            return AssetConvert::As<engine::Shader>(hit);
        case UAssetType::Font:
            return AssetConvert::As<engine::Font>(hit);
        case UAssetType::VideoClip:
            return AssetConvert::As<engine::VideoClip>(hit);
        case UAssetType::RuntimeAnimatorController:
            return AssetConvert::As<engine::RuntimeAnimatorController>(hit);
        case UAssetType::ScriptableObject:
            return AssetConvert::As<engine::ScriptableObject>(hit);
        default:
            return nullptr;
    }
}

}  // namespace

bool AssetLoader::FindCached(const std::string& assetPath, UAsset& asset) const {
    return ResMgr::Instance().TryGetCache(assetPath, asset);
}

void AssetLoader::KeepSyncResult(const std::string&, const UAsset&) {}

bool AssetLoader::IsUsable(const char* operation, const std::string& assetPath) const {
    if (!isDisposed)
        return true;
    LogUtil::LogErrorFormat("[AssetLoader]{0} On A Disposed Loader:{1}", operation, assetPath);
    return false;
}

void AssetLoader::LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSync) {
    if (!IsUsable("LoadObject", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(hit);
        return;
    }
    ResMgr::Instance().LoadObject(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSync) {
    if (!IsUsable("LoadPrefab", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::AsPrefab(hit));
        return;
    }
    ResMgr::Instance().LoadPrefab(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSync) {
    if (!IsUsable("LoadGameObject", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(CopyOfCached(hit, assetPath));
        return;
    }
    ResMgr::Instance().LoadGameObject(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSync) {
    if (!IsUsable("LoadSprite", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(SpriteOfCached(hit));
        return;
    }
    ResMgr::Instance().LoadSprite(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSync) {
    if (!IsUsable("LoadTexture", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::Texture>(hit));
        return;
    }
    ResMgr::Instance().LoadTexture(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSync) {
    if (!IsUsable("LoadAudioClip", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::AudioClip>(hit));
        return;
    }
    ResMgr::Instance().LoadAudioClip(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSync) {
    if (!IsUsable("LoadTextAsset", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::TextAsset>(hit));
        return;
    }
    ResMgr::Instance().LoadTextAsset(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSync) {
    if (!IsUsable("LoadMaterial", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::Material>(hit));
        return;
    }
    ResMgr::Instance().LoadMaterial(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSync) {
    if (!IsUsable("LoadShader", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::Shader>(hit));
        return;
    }
    ResMgr::Instance().LoadShader(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSync) {
    if (!IsUsable("LoadFont", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::Font>(hit));
        return;
    }
    ResMgr::Instance().LoadFont(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSync) {
    if (!IsUsable("LoadVideoClip", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::VideoClip>(hit));
        return;
    }
    ResMgr::Instance().LoadVideoClip(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                         bool isSync) {
    if (!IsUsable("LoadAnimatorController", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::RuntimeAnimatorController>(hit));
        return;
    }
    ResMgr::Instance().LoadAnimatorController(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

void AssetLoader::LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func, bool isSync) {
    if (!IsUsable("LoadScriptableObject", assetPath))
        return;
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(AssetConvert::As<engine::ScriptableObject>(hit));
        return;
    }
    ResMgr::Instance().LoadScriptableObject(assetPath, std::move(func), isSync);
    AddLoadedPath(assetPath);
}

UAsset AssetLoader::SyncLoadObject(const std::string& assetPath) {
    if (!IsUsable("SyncLoadObject", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return hit;
    auto asset = ResMgr::Instance().SyncLoadObject(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::TemplateAsset> AssetLoader::SyncLoadPrefab(const std::string& assetPath) {
    if (!IsUsable("SyncLoadPrefab", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::AsPrefab(hit);
    auto asset = ResMgr::Instance().SyncLoadPrefab(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

engine::GameObject* AssetLoader::SyncLoadGameObject(const std::string& assetPath) {
    if (!IsUsable("SyncLoadGameObject", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return CopyOfCached(hit, assetPath);
    return AssetConvert::CopyOf(SyncLoadPrefab(assetPath));
}

std::shared_ptr<const engine::Sprite> AssetLoader::SyncLoadSprite(const std::string& assetPath) {
    if (!IsUsable("SyncLoadSprite", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return SpriteOfCached(hit);
    auto asset = ResMgr::Instance().SyncLoadSprite(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::Texture> AssetLoader::SyncLoadTexture(const std::string& assetPath) {
    if (!IsUsable("SyncLoadTexture", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::Texture>(hit);
    auto asset = ResMgr::Instance().SyncLoadTexture(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::AudioClip> AssetLoader::SyncLoadAudioClip(const std::string& assetPath) {
    if (!IsUsable("SyncLoadAudioClip", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::AudioClip>(hit);
    auto asset = ResMgr::Instance().SyncLoadAudioClip(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::TextAsset> AssetLoader::SyncLoadTextAsset(const std::string& assetPath) {
    if (!IsUsable("SyncLoadTextAsset", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::TextAsset>(hit);
    auto asset = ResMgr::Instance().SyncLoadTextAsset(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::Material> AssetLoader::SyncLoadMaterial(const std::string& assetPath) {
    if (!IsUsable("SyncLoadMaterial", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::Material>(hit);
    auto asset = ResMgr::Instance().SyncLoadMaterial(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::Shader> AssetLoader::SyncLoadShader(const std::string& assetPath) {
    if (!IsUsable("SyncLoadShader", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::Shader>(hit);
    auto asset = ResMgr::Instance().SyncLoadShader(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::Font> AssetLoader::SyncLoadFont(const std::string& assetPath) {
    if (!IsUsable("SyncLoadFont", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::Font>(hit);
    auto asset = ResMgr::Instance().SyncLoadFont(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::VideoClip> AssetLoader::SyncLoadVideoClip(const std::string& assetPath) {
    if (!IsUsable("SyncLoadVideoClip", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::VideoClip>(hit);
    auto asset = ResMgr::Instance().SyncLoadVideoClip(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::RuntimeAnimatorController> AssetLoader::SyncLoadAnimatorController(
    const std::string& assetPath) {
    if (!IsUsable("SyncLoadAnimatorController", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::RuntimeAnimatorController>(hit);
    auto asset = ResMgr::Instance().SyncLoadAnimatorController(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

std::shared_ptr<const engine::ScriptableObject> AssetLoader::SyncLoadScriptableObject(const std::string& assetPath) {
    if (!IsUsable("SyncLoadScriptableObject", assetPath))
        return nullptr;
    UAsset hit;
    if (FindCached(assetPath, hit))
        return AssetConvert::As<engine::ScriptableObject>(hit);
    auto asset = ResMgr::Instance().SyncLoadScriptableObject(assetPath);
    AddLoadedPath(assetPath);
    KeepSyncResult(assetPath, asset);
    return asset;
}

void AssetLoader::LoadTypeAsset(const std::string& assetPath, UAssetType type, LoadedObjectFunc func, bool isSync) {
    if (!IsUsable("LoadTypeAsset", assetPath) || !IsLoadableAssetType(type))
        return;
    // A hit is answered here, without wrapping the callback: preloading a cached set allocates nothing per entry.
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(CachedAs(hit, type));
        return;
    }
    const auto passOn = [func = std::move(func)](const UAsset& asset) {
        if (func)
            func(asset);
    };
    switch (type) {
        case UAssetType::Object:
            return LoadObject(assetPath, passOn, isSync);
        case UAssetType::Prefab:
            return LoadPrefab(assetPath, passOn, isSync);
        case UAssetType::GameObject:
            return LoadPrefab(assetPath, passOn, isSync);
        case UAssetType::Sprite:
            return LoadSprite(assetPath, passOn, isSync);
        case UAssetType::Texture:
            return LoadTexture(assetPath, passOn, isSync);
        case UAssetType::AudioClip:
            return LoadAudioClip(assetPath, passOn, isSync);
        case UAssetType::TextAsset:
            return LoadTextAsset(assetPath, passOn, isSync);
        case UAssetType::Material:
            return LoadMaterial(assetPath, passOn, isSync);
        case UAssetType::Shader:
            return LoadShader(assetPath, passOn, isSync);
        case UAssetType::Font:
            return LoadFont(assetPath, passOn, isSync);
        case UAssetType::VideoClip:
            return LoadVideoClip(assetPath, passOn, isSync);
        case UAssetType::RuntimeAnimatorController:
            return LoadAnimatorController(assetPath, passOn, isSync);
        case UAssetType::ScriptableObject:
            return LoadScriptableObject(assetPath, passOn, isSync);
        default:
            return;
    }
}

UAsset AssetLoader::SyncLoadTypeAsset(const std::string& assetPath, UAssetType type, bool) {
    switch (type) {
        case UAssetType::Object:
            return SyncLoadObject(assetPath);
        case UAssetType::Prefab:
            return SyncLoadPrefab(assetPath);
        case UAssetType::GameObject:
            return SyncLoadPrefab(assetPath);
        case UAssetType::Sprite:
            return SyncLoadSprite(assetPath);
        case UAssetType::Texture:
            return SyncLoadTexture(assetPath);
        case UAssetType::AudioClip:
            return SyncLoadAudioClip(assetPath);
        case UAssetType::TextAsset:
            return SyncLoadTextAsset(assetPath);
        case UAssetType::Material:
            return SyncLoadMaterial(assetPath);
        case UAssetType::Shader:
            return SyncLoadShader(assetPath);
        case UAssetType::Font:
            return SyncLoadFont(assetPath);
        case UAssetType::VideoClip:
            return SyncLoadVideoClip(assetPath);
        case UAssetType::RuntimeAnimatorController:
            return SyncLoadAnimatorController(assetPath);
        case UAssetType::ScriptableObject:
            return SyncLoadScriptableObject(assetPath);
        default:
            return nullptr;
    }
}

engine::GameObject* AssetLoader::GetCacheGameObject(const std::string& assetPath) {
    if (!IsUsable("GetCacheGameObject", assetPath))
        return nullptr;
    const bool wasCached = ResMgr::Instance().HasCache(assetPath);
    const auto prefab = GetCache<engine::TemplateAsset>(assetPath, UAssetType::Prefab);
    if (!prefab) {
        // A fresh miss was logged by the load itself.
        if (wasCached)
            ResourcesLoader::CheckAsset(nullptr, assetPath);
        return nullptr;
    }
    return AssetConvert::CopyOf(prefab);
}

void AssetLoader::AddLoadedPath(const std::string& assetPath) {
    if (IsUsable("AddLoadedPath", assetPath))
        loadedPaths.push_back(assetPath);
}

void AssetLoader::ClearCache() {
    if (!IsUsable("ClearCache", ""))
        return;
    ResMgr& mgr = ResMgr::Instance();
    for (const std::string& path : loadedPaths)
        mgr.DelCache(path);
}

void AssetLoader::Release() {
    if (IsUsable("Release", "") && !loadedPaths.empty())
        loadedPaths.clear();
}

void AssetLoader::Dispose() {
    if (!IsUsable("Dispose", ""))
        return;
    loadedPaths.clear();
    loadedPaths.shrink_to_fit();
    isDisposed = true;
}
