/*
 * Routes a finished load to the one callback that matches assetType. Kinds that need only a cast
 * share Deliver, while GameObject and Sprite go through AssetConvert because their result is made
 * from a template.
 */
#include "services/res/ResLoadRequest.h"

namespace {

// T must be named by the caller, as only F can be deduced. An unset callback is skipped, but a set
// one runs even when the cast fails and then receives null, so callers must check.
template <typename T, typename F>
void Deliver(const F& func, const UAsset& asset) {
    if (func)
        func(AssetConvert::As<T>(asset));
}

}  // namespace

void ResLoadRequest::OnLoaded(const UAsset& asset) const {
    switch (assetType) {
        case UAssetType::Generic:
        case UAssetType::Object:
            if (loadedObjectFunc)
                loadedObjectFunc(asset);
            return;
        case UAssetType::Prefab:
            return Deliver<engine::TemplateAsset>(loadedPrefabFunc, asset);
        case UAssetType::GameObject:
            // The test also guards the copy: without a callback, no object is put in the scene
            // that nobody would receive.
            if (loadedGameObjectFunc)
                loadedGameObjectFunc(AssetConvert::CopyOf(asset));
            return;
        case UAssetType::Sprite:
            if (loadedSpriteFunc)
                loadedSpriteFunc(AssetConvert::AsSprite(asset));
            return;
        case UAssetType::Texture:
            return Deliver<engine::Texture>(loadedTextureFunc, asset);
        case UAssetType::AudioClip:
            return Deliver<engine::AudioClip>(loadedAudioClipFunc, asset);
        case UAssetType::TextAsset:
            return Deliver<engine::TextAsset>(loadedTextAssetFunc, asset);
        case UAssetType::Material:
            return Deliver<engine::Material>(loadedMaterialFunc, asset);
        case UAssetType::Shader:
            return Deliver<engine::Shader>(loadedShaderFunc, asset);
        case UAssetType::Font:
            return Deliver<engine::Font>(loadedFontFunc, asset);
        case UAssetType::VideoClip:
            return Deliver<engine::VideoClip>(loadedVideoClipFunc, asset);
        case UAssetType::RuntimeAnimatorController:
            return Deliver<engine::RuntimeAnimatorController>(loadedRuntimeAnimatorControllerFunc, asset);
        case UAssetType::ScriptableObject:
            return Deliver<engine::ScriptableObject>(loadedScriptableObjectFunc, asset);
    }
}
