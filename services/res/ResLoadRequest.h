#pragma once
// One load call of ResourcesLoader: the path, the mode, the kind and the callback of that kind, dropped after
// delivery. OnLoaded hands the loaded engine asset to the callback by the kind's rule.
#include <string>

#include "platform/engine/Asset.h"
#include "services/res/ResLoadDefine.h"
#include "services/res/UAssetType.h"

class ResLoadRequest {
public:
    std::string assetPath;
    bool isSyncMode = false;
    UAssetType assetType = UAssetType::Generic;
    // What is read from the resources: the kind's engine type (the template for Prefab, GameObject and Sprite;
    // the requested class for Generic).
    engine::AssetKind engineKind = engine::AssetKind::Any;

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

    // Generic, Object: the asset unchanged; Prefab: the template or nothing; GameObject: a new copy of the template
    // or nothing; Sprite: the sprite of the template's sprite renderer or nothing; every other kind: the asset when
    // it is of that kind or derived, else nothing. A kind outside 0 to 13 calls nothing.
    void OnLoaded(const UAsset& asset) const;
};
