#pragma once
// The asset handle every loader and cache passes around, the typed completion callbacks, and the conversions
// from a loaded engine asset to what a caller of each kind receives.
//
// A template (kind Prefab) and a live copy of it (kind GameObject) are different types here, so the template has
// its own callback type, LoadedPrefabFunc.
#include <functional>
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"

using UAsset = std::shared_ptr<const engine::Asset>;

using LoadedObjectFunc = std::function<void(const UAsset&)>;
using LoadedPrefabFunc = std::function<void(const std::shared_ptr<const engine::TemplateAsset>&)>;
using LoadedGameObjectFunc = std::function<void(engine::GameObject*)>;
using LoadedSpriteFunc = std::function<void(const std::shared_ptr<const engine::Sprite>&)>;
using LoadedTextureFunc = std::function<void(const std::shared_ptr<const engine::Texture>&)>;
using LoadedAudioClipFunc = std::function<void(const std::shared_ptr<const engine::AudioClip>&)>;
using LoadedTextAssetFunc = std::function<void(const std::shared_ptr<const engine::TextAsset>&)>;
using LoadedMaterialFunc = std::function<void(const std::shared_ptr<const engine::Material>&)>;
using LoadedShaderFunc = std::function<void(const std::shared_ptr<const engine::Shader>&)>;
using LoadedFontFunc = std::function<void(const std::shared_ptr<const engine::Font>&)>;
using LoadedVideoClipFunc = std::function<void(const std::shared_ptr<const engine::VideoClip>&)>;
using LoadedRuntimeAnimatorControllerFunc =
    std::function<void(const std::shared_ptr<const engine::RuntimeAnimatorController>&)>;
using LoadedScriptableObjectFunc = std::function<void(const std::shared_ptr<const engine::ScriptableObject>&)>;

class AssetConvert {
public:
    // The asset when it is a T (or derived from it), else nothing.
    template <typename T>
    static std::shared_ptr<const T> As(const UAsset& asset) {
        return std::dynamic_pointer_cast<const T>(asset);
    }
    static std::shared_ptr<const engine::TemplateAsset> AsPrefab(const UAsset& asset) {
        return As<engine::TemplateAsset>(asset);
    }
    // The sprite of the template's sprite renderer; nothing when the template is missing or has none.
    static std::shared_ptr<const engine::Sprite> AsSprite(const UAsset& asset);
    // A new copy of the template in the scene; nothing (and no copy) when the asset is missing or no template.
    static engine::GameObject* CopyOf(const UAsset& asset);
};
