#pragma once
// The component under "[Loader]" that reads the engine's packaged resources for the resource manager: each typed
// call becomes a ResLoadRequest; a synchronous one is read and delivered inside the call, an asynchronous one is an
// engine request awaited by a routine of this component and delivered in a later frame. It holds no data.
#include <functional>
#include <memory>
#include <string>

#include "framework/mgr/SingletonMono.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "services/res/AssetTypeConst.h"
#include "services/res/ResLoadRequest.h"

class ResourcesLoader : public SingletonMono<ResourcesLoader> {
public:
    std::string ParentRootName() const override { return "[Loader]"; }

    static void LoadObject(const std::string& assetPath, LoadedObjectFunc func, bool isSyncMode = false);
    static void LoadPrefab(const std::string& assetPath, LoadedPrefabFunc func, bool isSyncMode = false);
    static void LoadGameObject(const std::string& assetPath, LoadedGameObjectFunc func, bool isSyncMode = false);
    static void LoadSprite(const std::string& assetPath, LoadedSpriteFunc func, bool isSyncMode = false);
    static void LoadTexture(const std::string& assetPath, LoadedTextureFunc func, bool isSyncMode = false);
    static void LoadAudioClip(const std::string& assetPath, LoadedAudioClipFunc func, bool isSyncMode = false);
    static void LoadTextAsset(const std::string& assetPath, LoadedTextAssetFunc func, bool isSyncMode = false);
    static void LoadMaterial(const std::string& assetPath, LoadedMaterialFunc func, bool isSyncMode = false);
    static void LoadShader(const std::string& assetPath, LoadedShaderFunc func, bool isSyncMode = false);
    static void LoadFont(const std::string& assetPath, LoadedFontFunc func, bool isSyncMode = false);
    static void LoadVideoClip(const std::string& assetPath, LoadedVideoClipFunc func, bool isSyncMode = false);
    static void LoadAnimatorController(const std::string& assetPath, LoadedRuntimeAnimatorControllerFunc func,
                                       bool isSyncMode = false);
    static void LoadScriptableObject(const std::string& assetPath, LoadedScriptableObjectFunc func,
                                     bool isSyncMode = false);

    static UAsset SyncLoadObject(const std::string& assetPath);
    static std::shared_ptr<const engine::TemplateAsset> SyncLoadPrefab(const std::string& assetPath);
    static engine::GameObject* SyncLoadGameObject(const std::string& assetPath);
    static std::shared_ptr<const engine::Sprite> SyncLoadSprite(const std::string& assetPath);
    static std::shared_ptr<const engine::Texture> SyncLoadTexture(const std::string& assetPath);
    static std::shared_ptr<const engine::AudioClip> SyncLoadAudioClip(const std::string& assetPath);
    static std::shared_ptr<const engine::TextAsset> SyncLoadTextAsset(const std::string& assetPath);
    static std::shared_ptr<const engine::Material> SyncLoadMaterial(const std::string& assetPath);
    static std::shared_ptr<const engine::Shader> SyncLoadShader(const std::string& assetPath);
    static std::shared_ptr<const engine::Font> SyncLoadFont(const std::string& assetPath);
    static std::shared_ptr<const engine::VideoClip> SyncLoadVideoClip(const std::string& assetPath);
    static std::shared_ptr<const engine::RuntimeAnimatorController> SyncLoadAnimatorController(
        const std::string& assetPath);
    static std::shared_ptr<const engine::ScriptableObject> SyncLoadScriptableObject(const std::string& assetPath);

    template <typename T>
    static void Load(const std::string& assetPath, std::function<void(const std::shared_ptr<const T>&)> func,
                     bool isSyncMode = false) {
        auto request = MakeRequest(assetPath, isSyncMode, UAssetType::Generic, AssetTypeConst::KindOf<T>());
        request->loadedObjectFunc = [func = std::move(func)](const UAsset& asset) {
            if (func)
                func(AssetConvert::As<T>(asset));
        };
        Issue(std::move(request));
    }
    template <typename T>
    static std::shared_ptr<const T> SyncLoad(const std::string& assetPath) {
        return AssetConvert::As<T>(SyncRead(assetPath, AssetTypeConst::KindOf<T>()));
    }

    // Logs "[ResourcesLoader]Load Asset Is Null:{0}" with the path when the asset is missing.
    static void CheckAsset(const UAsset& asset, const std::string& assetPath);
    // Reads from the texture bundle of the enciphered-texture mode, which stays off: no load path comes here. With
    // no texture bundle built, the asset is missing (and logged as such).
    template <typename T>
    static std::shared_ptr<const T> DecryptSyncLoad(const std::string& assetPath) {
        CheckAsset(nullptr, assetPath);
        return nullptr;
    }

private:
    static std::shared_ptr<ResLoadRequest> MakeRequest(const std::string& assetPath, bool isSyncMode, UAssetType type,
                                                       engine::AssetKind kind);
    static void Issue(std::shared_ptr<ResLoadRequest> request);
    // A synchronous read with its check.
    static UAsset SyncRead(const std::string& assetPath, engine::AssetKind kind);
    static engine::Routine LoadAsync(std::shared_ptr<ResLoadRequest> request);
};
