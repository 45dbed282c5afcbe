#pragma once
// The component under "[Loader]" that loads assets from the bundles of AssetBundleMgr, synchronously or in
// routines of its own: a bundle's dependencies are loaded first, requests for one bundle made while it is being
// served join one list and are served in order, and a dependency another routine is loading is waited for
// rather than loaded twice. Each asset is named by a bundle name as the caller writes it (any letter case) and
// the asset's name inside the bundle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/mgr/SingletonMono.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Routine.h"
#include "services/bundle/ABLoadRequest.h"
#include "services/res/AssetTypeConst.h"

class AssetBundleMgr;

class AssetBundleLoader : public SingletonMono<AssetBundleLoader> {
public:
    std::string ParentRootName() const override { return "[Loader]"; }

    // The manager in charge (the current instance, so that a rebuilt manager is the one used).
    static AssetBundleMgr& mgr();

    // Asynchronous loads: the callback gets the asset of its kind in a later frame (inside the call with
    // isSyncMode, and at once with none for a bundle the manifest does not list).
    template <typename T>
    static void Load(const std::string& abName, const std::string& assetName,
                     std::function<void(const std::shared_ptr<const T>&)> func, bool isSyncMode = false) {
        auto request = MakeRequest(isSyncMode, UAssetType::Generic, AssetTypeConst::KindOf<T>());
        request->loadedObjectFunc = [func = std::move(func)](const UAsset& asset) {
            if (func)
                func(AssetConvert::As<T>(asset));
        };
        LoadAsset(abName, assetName, std::move(request));
    }
    static void LoadObject(const std::string& abName, const std::string& assetName, LoadedObjectFunc func,
                           bool isSyncMode = false);
    static void LoadPrefab(const std::string& abName, const std::string& assetName, LoadedPrefabFunc func,
                           bool isSyncMode = false);
    static void LoadGameObject(const std::string& abName, const std::string& assetName, LoadedGameObjectFunc func,
                               bool isSyncMode = false);
    static void LoadSprite(const std::string& abName, const std::string& assetName, LoadedSpriteFunc func,
                           bool isSyncMode = false);
    static void LoadTexture(const std::string& abName, const std::string& assetName, LoadedTextureFunc func,
                            bool isSyncMode = false);
    static void LoadAudioClip(const std::string& abName, const std::string& assetName, LoadedAudioClipFunc func,
                              bool isSyncMode = false);
    static void LoadTextAsset(const std::string& abName, const std::string& assetName, LoadedTextAssetFunc func,
                              bool isSyncMode = false);
    static void LoadMaterial(const std::string& abName, const std::string& assetName, LoadedMaterialFunc func,
                             bool isSyncMode = false);
    static void LoadShader(const std::string& abName, const std::string& assetName, LoadedShaderFunc func,
                           bool isSyncMode = false);
    static void LoadFont(const std::string& abName, const std::string& assetName, LoadedFontFunc func,
                         bool isSyncMode = false);
    static void LoadVideoClip(const std::string& abName, const std::string& assetName, LoadedVideoClipFunc func,
                              bool isSyncMode = false);
    static void LoadAnimatorController(const std::string& abName, const std::string& assetName,
                                       LoadedRuntimeAnimatorControllerFunc func, bool isSyncMode = false);
    static void LoadScriptableObject(const std::string& abName, const std::string& assetName,
                                     LoadedScriptableObjectFunc func, bool isSyncMode = false);

    // Synchronous loads: the bundle's asset of that kind itself, or none.
    template <typename T>
    static std::shared_ptr<const T> SyncLoad(const std::string& abName, const std::string& assetName) {
        return AssetConvert::As<T>(SyncLoadAsset(abName, assetName, AssetTypeConst::KindOf<T>()));
    }
    static UAsset SyncLoadObject(const std::string& abName, const std::string& assetName);
    static std::shared_ptr<const engine::TemplateAsset> SyncLoadPrefab(const std::string& abName,
                                                                       const std::string& assetName);
    static std::shared_ptr<const engine::Sprite> SyncLoadSprite(const std::string& abName,
                                                                const std::string& assetName);
    static std::shared_ptr<const engine::Texture> SyncLoadTexture(const std::string& abName,
                                                                  const std::string& assetName);
    static std::shared_ptr<const engine::AudioClip> SyncLoadAudioClip(const std::string& abName,
                                                                      const std::string& assetName);
    static std::shared_ptr<const engine::TextAsset> SyncLoadTextAsset(const std::string& abName,
                                                                      const std::string& assetName);
    static std::shared_ptr<const engine::Material> SyncLoadMaterial(const std::string& abName,
                                                                    const std::string& assetName);
    static std::shared_ptr<const engine::Shader> SyncLoadShader(const std::string& abName,
                                                                const std::string& assetName);
    static std::shared_ptr<const engine::Font> SyncLoadFont(const std::string& abName, const std::string& assetName);
    static std::shared_ptr<const engine::VideoClip> SyncLoadVideoClip(const std::string& abName,
                                                                      const std::string& assetName);
    static std::shared_ptr<const engine::RuntimeAnimatorController> SyncLoadAnimatorController(
        const std::string& abName, const std::string& assetName);
    static std::shared_ptr<const engine::ScriptableObject> SyncLoadScriptableObject(const std::string& abName,
                                                                                    const std::string& assetName);

    // Loads a checked bundle and its dependencies (depth first) and registers it.
    static void SyncLoadAssetBundle(const std::string& name);
    // A bundle of the load folder, not registered.
    static std::shared_ptr<engine::AssetBundle> SyncLoadSingleAB(const std::string& name);
    // The asset of a bundle at GetFullLoadPath(name), loaded without registering it.
    template <typename T>
    static std::shared_ptr<const T> SyncLoadAssetFormAB(const std::string& name, const std::string& assetName) {
        const auto bundle = SyncLoadSingleAB(name);
        return bundle ? SyncLoadAssetFormAB<T>(*bundle, assetName) : nullptr;
    }
    // The asset of an already loaded bundle.
    template <typename T>
    static std::shared_ptr<const T> SyncLoadAssetFormAB(engine::AssetBundle& bundle, const std::string& assetName) {
        const auto asset = AssetConvert::As<T>(bundle.LoadAsset(assetName, AssetTypeConst::KindOf<T>()));
        CheckAsset(asset, bundle.name(), assetName);
        return asset;
    }

    // Logs "[AssetBundleLoader]Loaded Asset Is Null:{0}->{1}" (bundle, asset) when the asset is missing.
    static void CheckAsset(const UAsset& asset, const std::string& abName, const std::string& assetName);

private:
    static std::shared_ptr<ABLoadRequest> MakeRequest(bool isSyncMode, UAssetType type, engine::AssetKind kind);
    static std::shared_ptr<ABLoadRequest> MakeRequest(bool isSyncMode, UAssetType type);
    static void LoadAsset(const std::string& name, const std::string& assetName,
                          std::shared_ptr<ABLoadRequest> request);
    static UAsset SyncLoadAsset(const std::string& name, const std::string& assetName, engine::AssetKind kind);
    static UAsset SyncGetAssetBundle(const std::string& checkedName, const std::string& assetName,
                                     engine::AssetKind kind);
    static void SyncLoadAssetBundleDependencies(const std::string& name, std::vector<std::string>& referenced);
    // Takes back the references given to dependencies for a registration that did not happen.
    static void ReleaseDependencies(const std::vector<std::string>& referenced);
    // Calls the request's callback; a callback's error is logged so the requests behind it are still served.
    static void Deliver(const ABLoadRequest& request, const UAsset& asset);

    engine::Routine OnGetAssetBundle(std::string name);
    engine::Routine OnLoadAssetBundle(std::string name);
    engine::Routine OnLoadDepAssetBundle(std::string name);
    engine::Routine OnLoadAssetBundleDependencies(std::string name, std::vector<std::string>* referenced);
    // Opens the bundle file and registers it; without a file the references given to its dependencies are
    // taken back.
    engine::Routine OpenAndRegister(std::string name, std::vector<std::string> referenced);
};
