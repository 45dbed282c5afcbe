#pragma once
// One asynchronous load from a bundle, carried to its callback: the checked bundle name, the asset's name inside
// the bundle, the mode, the kind, the engine kind asked of the bundle and the callback of the kind.
#include <string>

#include "platform/engine/Asset.h"
#include "services/res/ResLoadDefine.h"
#include "services/res/UAssetType.h"

class ABLoadRequest {
public:
    std::string abName;
    std::string assetName;
    bool isSyncMode = false;
    UAssetType assetType = UAssetType::Generic;
    engine::AssetKind inLoadType = engine::AssetKind::Any;

    // Only the field of the request's kind is set (Generic and Object share loadedObjectFunc).
    LoadedObjectFunc loadedObjectFunc;
    LoadedPrefabFunc loadedPrefabFunc;
    LoadedGameObjectFunc loadedGameObjectFunc;
    LoadedSpriteFunc loadedSpriteFunc;
    LoadedTextureFunc loadedTextureFunc;
    LoadedAudioClipFunc loadedAudioClipFunc;
    LoadedTextAssetFunc loadedTextAssetFunc;
    LoadedMaterialFunc loadedMaterialFunc;
    LoadedShaderFunc loadedShaderFunc;
    LoadedFontFunc loadedFontFunc;
    LoadedVideoClipFunc loadedVideoClipFunc;
    LoadedRuntimeAnimatorControllerFunc loadedRuntimeAnimatorControllerFunc;
    LoadedScriptableObjectFunc loadedScriptableObjectFunc;

    // The engine kind a load of `type` asks of a bundle: bundles hold sprites as sprite assets, the rest as the
    // resources do.
    static engine::AssetKind EngineKindOf(UAssetType type);

    // Generic, Object: the asset; Prefab: the template or none; GameObject: a new copy of the template or none;
    // Texture, TextAsset, Material, RuntimeAnimatorController, ScriptableObject: the asset when of that kind or
    // derived; AudioClip, Shader, Font, VideoClip: the asset when exactly of that kind; Sprite: a sprite asset, or
    // the sprite of a template's sprite renderer. Every other kind calls nothing.
    void OnLoaded(const UAsset& asset) const;
};
