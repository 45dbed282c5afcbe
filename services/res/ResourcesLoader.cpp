/*
 * Reads engine assets by path, either at once or in a coroutine. Each callback load builds a
 * ResLoadRequest, sets the callback for its kind and passes it to Issue, which picks the mode;
 * both modes end in ResLoadRequest::OnLoaded, where the asset is converted. The SyncLoad methods
 * skip the request and convert the result of SyncRead themselves. Both ways log a missing asset
 * through CheckAsset and then carry on with null.
 */
#include "services/res/ResourcesLoader.h"

#include "framework/log/LogUtil.h"

// The callback fields are still empty here. The caller must set the one that belongs to type
// before Issue, because OnLoaded looks only at that field and silently does nothing when it is
// unset.
std::shared_ptr<ResLoadRequest> ResourcesLoader::MakeRequest(const std::string& assetPath, bool isSyncMode,
                                                             UAssetType type, engine::AssetKind kind) {
    auto request = std::make_shared<ResLoadRequest>();
    request->assetPath = assetPath;
    request->isSyncMode = isSyncMode;
    request->assetType = type;
    request->engineKind = kind;
    return request;
}

// Only logs; the null still travels on to the callback or the return value. It sees the asset as
// read, before conversion, so an asset that exists but fails the later cast is not reported here.
void ResourcesLoader::CheckAsset(const UAsset& asset, const std::string& assetPath) {
    if (!asset)
        LogUtil::LogErrorFormat("[ResourcesLoader]Load Asset Is Null:{0}", assetPath);
}

// Shared by the SyncLoad methods and the sync branch of Issue, so a failed read is logged once, at
// this point, and callers need not log it again.
UAsset ResourcesLoader::SyncRead(const std::string& assetPath, engine::AssetKind kind) {
    UAsset asset = engine::Resources::Load(assetPath, kind);
    CheckAsset(asset, assetPath);
    return asset;
}

void ResourcesLoader::Issue(std::shared_ptr<ResLoadRequest> request) {
    // The sync branch needs no loader instance, so it works even when Instance() gives null. The
    // callback has finished by the time Issue returns.
    if (request->isSyncMode) {
        request->OnLoaded(SyncRead(request->assetPath, request->engineKind));
        return;
    }
    ResourcesLoader* loader = Instance();
    // A dropped request never reaches its callback, not even with null, so code that waits for an
    // async load must not rely on always being called.
    if (!loader) {
        LogUtil::LogErrorFormat("[ResourcesLoader]Load Dropped While Quitting:{0}", request->assetPath);
        return;
    }
    loader->StartCoroutine(LoadAsync(std::move(request)));
}

// The request is taken by value so that the coroutine's own frame owns it. A reference would
// dangle after Issue returns, while the load is still waiting.
engine::Routine ResourcesLoader::LoadAsync(std::shared_ptr<ResLoadRequest> request) {
    const std::shared_ptr<engine::ResourceRequest> operation =
        engine::Resources::LoadAsync(request->assetPath, request->engineKind);
    // The asset may be read only after this wait. The operation and the request both live in the
    // coroutine frame until then, so path and callback are still there when the load resumes.
    co_await operation;
    const UAsset asset = operation->asset();
    CheckAsset(asset, request->assetPath);
    request->OnLoaded(asset);
}

// The pattern for the typed loads below: the type given to MakeRequest, the type given to
// EngineKind and the callback field must all name the same kind. Change them together, since the
// compiler does not notice a type that disagrees with the field.
void ResourcesLoader::LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Object, AssetTypeConst::EngineKind(UAssetType::Object));
    request->loadedObjectFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Prefab, AssetTypeConst::EngineKind(UAssetType::Prefab));
    request->loadedPrefabFunc = std::move(func);
    Issue(std::move(request));
}

// What is read is the template; the copy is made later, in OnLoaded. In async mode the object
// therefore does not exist until the load has finished.
void ResourcesLoader::LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::GameObject, AssetTypeConst::EngineKind(UAssetType::GameObject));
    request->loadedGameObjectFunc = std::move(func);
    Issue(std::move(request));
}

// The path must lead to a template that has a sprite renderer, not to a bare sprite asset, since
// OnLoaded takes the sprite from the template.
void ResourcesLoader::LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Sprite, AssetTypeConst::EngineKind(UAssetType::Sprite));
    request->loadedSpriteFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Texture, AssetTypeConst::EngineKind(UAssetType::Texture));
    request->loadedTextureFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::AudioClip, AssetTypeConst::EngineKind(UAssetType::AudioClip));
    request->loadedAudioClipFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::TextAsset, AssetTypeConst::EngineKind(UAssetType::TextAsset));
    request->loadedTextAssetFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Material, AssetTypeConst::EngineKind(UAssetType::Material));
    request->loadedMaterialFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::Shader, AssetTypeConst::EngineKind(UAssetType::Shader));
    request->loadedShaderFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSyncMode) {
    auto request = MakeRequest(assetPath, isSyncMode, UAssetType::Font, AssetTypeConst::EngineKind(UAssetType::Font));
    request->loadedFontFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSyncMode) {
    auto request =
        MakeRequest(assetPath, isSyncMode, UAssetType::VideoClip, AssetTypeConst::EngineKind(UAssetType::VideoClip));
    request->loadedVideoClipFunc = std::move(func);
    Issue(std::move(request));
}

// Only the method name is shortened; the kind and the callback field both use
// RuntimeAnimatorController.
void ResourcesLoader::LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                             bool isSyncMode) {
    auto request = MakeRequest(assetPath, isSyncMode, UAssetType::RuntimeAnimatorController,
                               AssetTypeConst::EngineKind(UAssetType::RuntimeAnimatorController));
    request->loadedRuntimeAnimatorControllerFunc = std::move(func);
    Issue(std::move(request));
}

void ResourcesLoader::LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func,
                                           bool isSyncMode) {
    auto request = MakeRequest(assetPath, isSyncMode, UAssetType::ScriptableObject,
                               AssetTypeConst::EngineKind(UAssetType::ScriptableObject));
    request->loadedScriptableObjectFunc = std::move(func);
    Issue(std::move(request));
}

// Any sets no limit on the kind and no cast follows, so the caller gets whatever asset was read at
// the path.
UAsset ResourcesLoader::SyncLoadObject(const std::string& assetPath) {
    return SyncRead(assetPath, engine::AssetKind::Any);
}

std::shared_ptr<const engine::TemplateAsset> ResourcesLoader::SyncLoadPrefab(const std::string& assetPath) {
    return AssetConvert::AsPrefab(SyncRead(assetPath, engine::AssetKind::Template));
}

// Goes through SyncLoadPrefab, so a missing asset is logged there, and CopyOf then turns the null
// into a null result without making a copy.
engine::GameObject* ResourcesLoader::SyncLoadGameObject(const std::string& assetPath) {
    return AssetConvert::CopyOf(SyncLoadPrefab(assetPath));
}

// Null has two causes: a failed read, which is logged, or a template that yields no sprite, which
// is not.
std::shared_ptr<const engine::Sprite> ResourcesLoader::SyncLoadSprite(const std::string& assetPath) {
    return AssetConvert::AsSprite(SyncRead(assetPath, engine::AssetKind::Template));
}

// From here on, each typed read names its kind twice: EngineKind tells the engine what to look
// for, and As narrows the result to the matching class. If the two disagree, the cast gives null
// even though the read succeeded and nothing was logged.
std::shared_ptr<const engine::Texture> ResourcesLoader::SyncLoadTexture(const std::string& assetPath) {
    return AssetConvert::As<engine::Texture>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::Texture)));
}

std::shared_ptr<const engine::AudioClip> ResourcesLoader::SyncLoadAudioClip(const std::string& assetPath) {
    return AssetConvert::As<engine::AudioClip>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::AudioClip)));
}

std::shared_ptr<const engine::TextAsset> ResourcesLoader::SyncLoadTextAsset(const std::string& assetPath) {
    return AssetConvert::As<engine::TextAsset>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::TextAsset)));
}

std::shared_ptr<const engine::Material> ResourcesLoader::SyncLoadMaterial(const std::string& assetPath) {
    return AssetConvert::As<engine::Material>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::Material)));
}

std::shared_ptr<const engine::Shader> ResourcesLoader::SyncLoadShader(const std::string& assetPath) {
    return AssetConvert::As<engine::Shader>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::Shader)));
}

std::shared_ptr<const engine::Font> ResourcesLoader::SyncLoadFont(const std::string& assetPath) {
    return AssetConvert::As<engine::Font>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::Font)));
}

std::shared_ptr<const engine::VideoClip> ResourcesLoader::SyncLoadVideoClip(const std::string& assetPath) {
    return AssetConvert::As<engine::VideoClip>(SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::VideoClip)));
}

std::shared_ptr<const engine::RuntimeAnimatorController> ResourcesLoader::SyncLoadAnimatorController(
    const std::string& assetPath) {
    return AssetConvert::As<engine::RuntimeAnimatorController>(
        SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::RuntimeAnimatorController)));
}

// Classes derived from ScriptableObject pass the cast too, so the caller may need to narrow the
// result further.
std::shared_ptr<const engine::ScriptableObject> ResourcesLoader::SyncLoadScriptableObject(
    const std::string& assetPath) {
    return AssetConvert::As<engine::ScriptableObject>(
        SyncRead(assetPath, AssetTypeConst::EngineKind(UAssetType::ScriptableObject)));
}
