/*
 * Picks the typed operation for an asset kind given at run time, and holds the sprite and
 * live-copy rules that the Load and SyncLoad templates call. A request passes the disposed check,
 * then FindCached, and only a miss reaches ResMgr and adds to loadedPaths. Subclasses change where
 * hits come from and what happens to synchronous results by overriding FindCached and
 * KeepSyncResult. ClearCache has to run before Release or Dispose, because both empty the list it
 * walks.
 */
#include "services/res/AssetLoader.h"

#include "framework/log/LogUtil.h"

namespace {

// A cached sprite path holds the sprite itself, or the template that carries it.
std::shared_ptr<const engine::Sprite> SpriteOfCached(const UAsset& hit) {
    // The entry is tried as a sprite first; only when that gives nothing is it treated as the
    // template that carries one.
    if (auto sprite = AssetConvert::As<engine::Sprite>(hit))
        return sprite;
    return AssetConvert::AsSprite(hit);
}

// A cached entry as the plain asset a load of that kind passes on (the template for Prefab and GameObject).
UAsset CachedAs(const UAsset& hit, UAssetType type) {
    // The choices here must match the switch in LoadTypeAsset, so that a hit and a miss hand the
    // callback the same sort of asset for a kind.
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

std::shared_ptr<const engine::Sprite> AssetLoadKind<engine::Sprite>::FromCache(const UAsset& hit, const std::string&) {
    return SpriteOfCached(hit);
}

void AssetLoadKind<engine::Sprite>::Load(const std::string& assetPath, Func func, bool isSync) {
    ResMgr::Instance().LoadSprite(assetPath, std::move(func), isSync);
}

std::shared_ptr<const engine::Sprite> AssetLoadKind<engine::Sprite>::SyncLoad(const std::string& assetPath) {
    return ResMgr::Instance().SyncLoadSprite(assetPath);
}

// A cached entry that holds no template is a missing asset, never copied.
engine::GameObject* AssetLoadKind<engine::GameObject>::FromCache(const UAsset& hit, const std::string& assetPath) {
    // The template is checked before copying, so a cached but empty entry is reported with its
    // path and the caller gets null.
    if (!AssetConvert::AsPrefab(hit)) {
        ResourcesLoader::CheckAsset(nullptr, assetPath);
        return nullptr;
    }
    return AssetConvert::CopyOf(hit);
}

void AssetLoadKind<engine::GameObject>::Load(const std::string& assetPath, Func func, bool isSync) {
    ResMgr::Instance().LoadGameObject(assetPath, std::move(func), isSync);
}

// The template is returned instead of a copy, so that SyncLoad can pass it to KeepSyncResult
// before Give makes the live object.
std::shared_ptr<const engine::TemplateAsset> AssetLoadKind<engine::GameObject>::SyncLoad(const std::string& assetPath) {
    return ResMgr::Instance().SyncLoadPrefab(assetPath);
}

// Runs once per SyncLoad miss, so two calls for the same path yield two separate objects.
engine::GameObject* AssetLoadKind<engine::GameObject>::Give(const Loaded& asset) {
    return AssetConvert::CopyOf(asset);
}

// The return value tells whether the path is cached, apart from what the entry holds. An empty
// entry is still a hit, and callers then do not load again.
bool AssetLoader::FindCached(const std::string& assetPath, UAsset& asset) const {
    return ResMgr::Instance().TryGetCache(assetPath, asset);
}

// This loader keeps nothing of a synchronous result beyond its path; a subclass that wants to
// cache it overrides this.
void AssetLoader::KeepSyncResult(const std::string&, const UAsset&) {}

// The two name parts are joined only in the message: "Load" and "Texture" are logged as
// "LoadTexture". Operations without a kind pass an empty one.
bool AssetLoader::IsUsable(const char* operation, const char* kind, const std::string& assetPath) const {
    if (!isDisposed)
        return true;
    LogUtil::LogErrorFormat("[AssetLoader]{0}{1} On A Disposed Loader:{2}", operation, kind, assetPath);
    return false;
}

void AssetLoader::LoadTypeAsset(const std::string& assetPath, UAssetType type, LoadedObjectFunc func, bool isSync) {
    // The disposed check comes first so that it is logged even for a kind that cannot be loaded;
    // such a kind alone returns silently. In both cases the callback is not called.
    if (!IsUsable("LoadTypeAsset", assetPath) || !IsLoadableAssetType(type))
        return;
    // A hit is answered here, without wrapping the callback: preloading a cached set allocates nothing per entry.
    UAsset hit;
    if (FindCached(assetPath, hit)) {
        if (func)
            func(CachedAs(hit, type));
        return;
    }
    // One wrapper serves all kinds, because a shared pointer to a concrete asset class converts to
    // UAsset. It moves `func` away, so it must stay below the hit branch, which still calls `func`
    // directly.
    const auto passOn = [func = std::move(func)](const UAsset& asset) {
        if (func)
            func(asset);
    };
    // The typed operations repeat the cache lookup and list the path themselves, so adding the
    // path here would list it twice.
    switch (type) {
        case UAssetType::Object:
            return LoadObject(assetPath, passOn, isSync);
        case UAssetType::Prefab:
            return LoadPrefab(assetPath, passOn, isSync);
        // LoadGameObject would create a live object and hand over a raw pointer that is no UAsset,
        // so this kind takes the template route.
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
    // There is no disposed check here, since each typed operation makes its own; the error then
    // names that operation, such as SyncLoadTexture.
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
        // GetCache stores this null as well, so a path first asked for with an unsupported kind
        // counts as cached from then on.
        default:
            return nullptr;
    }
}

engine::GameObject* AssetLoader::GetCacheGameObject(const std::string& assetPath) {
    if (!IsUsable("GetCacheGameObject", assetPath))
        return nullptr;
    // This must be asked before GetCache, which adds an entry even when the load finds nothing;
    // asked afterwards, it could not tell an old empty entry from a fresh miss.
    const bool wasCached = ResMgr::Instance().HasCache(assetPath);
    const auto prefab = GetCache<engine::TemplateAsset>(assetPath, UAssetType::Prefab);
    if (!prefab) {
        // A fresh miss was logged by the load itself.
        if (wasCached)
            ResourcesLoader::CheckAsset(nullptr, assetPath);
        return nullptr;
    }
    // The copy is made from the cached template, which stays in the cache for the next call.
    return AssetConvert::CopyOf(prefab);
}

// Repeats are kept: a path added twice is listed twice, and ClearCache then calls DelCache for it
// twice.
void AssetLoader::AddLoadedPath(const std::string& assetPath) {
    if (IsUsable("AddLoadedPath", assetPath))
        loadedPaths.push_back(assetPath);
}

void AssetLoader::ClearCache() {
    if (!IsUsable("ClearCache", ""))
        return;
    ResMgr& mgr = ResMgr::Instance();
    // The list is left as it is, so a second ClearCache goes through the same paths again; Release
    // is what forgets them.
    for (const std::string& path : loadedPaths)
        mgr.DelCache(path);
}

void AssetLoader::Release() {
    // The disposed check stands first so that a call after Dispose is logged even though the list
    // is empty by then.
    if (IsUsable("Release", "") && !loadedPaths.empty())
        loadedPaths.clear();
}

void AssetLoader::Dispose() {
    if (!IsUsable("Dispose", ""))
        return;
    // Only the list is dropped; cached assets stay in the manager. Clearing keeps the vector's
    // capacity, so shrink_to_fit then asks for that memory back.
    loadedPaths.clear();
    loadedPaths.shrink_to_fit();
    // From here IsUsable fails, so a second Dispose logs an error and changes nothing.
    isDisposed = true;
}
