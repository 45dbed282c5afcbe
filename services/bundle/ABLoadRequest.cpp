/*
 * Passes a loaded asset to the one callback that matches the request's kind, converting it on the
 * way. Kinds differ in strictness: some accept whatever AssetConvert::As converts, others demand
 * the exact class, and a mismatch reaches the callback as null rather than being dropped.
 */
#include "services/bundle/ABLoadRequest.h"

#include <typeinfo>

#include "services/res/AssetTypeConst.h"

namespace {

// The callback is tested first, so a request without one skips the conversion.
template <typename T, typename F>
void Deliver(const F& func, const UAsset& asset) {
    if (func)
        func(AssetConvert::As<T>(asset));
}

// Compares the dynamic type, so even a class derived from T gives null. The null test must come
// before typeid, which dereferences the asset; the static cast is valid because the types were
// found equal.
template <typename T, typename F>
void DeliverExact(const F& func, const UAsset& asset) {
    if (func)
        func(asset && typeid(*asset) == typeid(T) ? std::static_pointer_cast<const T>(asset) : nullptr);
}

}  // namespace

// Sprite is the one kind that overrides the shared table in AssetTypeConst.
engine::AssetKind ABLoadRequest::EngineKindOf(UAssetType type) {
    return type == UAssetType::Sprite ? engine::AssetKind::Sprite : AssetTypeConst::EngineKind(type);
}

void ABLoadRequest::OnLoaded(const UAsset& asset) const {
    switch (assetType) {
        case UAssetType::Generic:
        case UAssetType::Object:
            if (loadedObjectFunc)
                loadedObjectFunc(asset);
            return;
        case UAssetType::Prefab:
            return Deliver<engine::TemplateAsset>(loadedPrefabFunc, asset);
        case UAssetType::GameObject:
            // The copy is made only when a callback will receive it.
            if (loadedGameObjectFunc)
                loadedGameObjectFunc(AssetConvert::CopyOf(asset));
            return;
        case UAssetType::Sprite:
            if (loadedSpriteFunc) {
                // The asset is tried as a sprite first; AsSprite is the fallback for one that is
                // not, such as a template with a sprite renderer.
                auto sprite = AssetConvert::As<engine::Sprite>(asset);
                loadedSpriteFunc(sprite ? sprite : AssetConvert::AsSprite(asset));
            }
            return;
        case UAssetType::Texture:
            return Deliver<engine::Texture>(loadedTextureFunc, asset);
        case UAssetType::AudioClip:
            return DeliverExact<engine::AudioClip>(loadedAudioClipFunc, asset);
        case UAssetType::TextAsset:
            return Deliver<engine::TextAsset>(loadedTextAssetFunc, asset);
        case UAssetType::Material:
            return Deliver<engine::Material>(loadedMaterialFunc, asset);
        case UAssetType::Shader:
            return DeliverExact<engine::Shader>(loadedShaderFunc, asset);
        case UAssetType::Font:
            return DeliverExact<engine::Font>(loadedFontFunc, asset);
        case UAssetType::VideoClip:
            return DeliverExact<engine::VideoClip>(loadedVideoClipFunc, asset);
        case UAssetType::RuntimeAnimatorController:
            return Deliver<engine::RuntimeAnimatorController>(loadedRuntimeAnimatorControllerFunc, asset);
        case UAssetType::ScriptableObject:
            return Deliver<engine::ScriptableObject>(loadedScriptableObjectFunc, asset);
    }
}
