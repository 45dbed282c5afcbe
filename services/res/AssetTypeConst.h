/*
 * Ties asset kinds to engine types in three separate ways. The type_index constants hold the C++
 * type for a kind, EngineKind turns a runtime UAssetType into the engine kind to read, and KindOf
 * picks an engine kind at compile time from a class. The three tables are written out
 * independently and nothing checks one against another, so a new asset kind has to be added to
 * each by hand. They answer differently for sprites: EngineKind gives Template, while KindOf gives
 * Sprite.
 */
#pragma once
// The engine type behind each asset kind, and the kind of engine asset a load of that kind reads. Templates stand
// for Prefab, GameObject and Sprite: a sprite is stored as a template whose sprite renderer carries it.
#include <typeindex>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "services/res/UAssetType.h"

class AssetTypeConst {
public:
    static inline const std::type_index GenericType{typeid(engine::Asset)};
    // Equal to GenericType, since both hold the type of engine::Asset. A comparison cannot tell
    // the two apart, and a map keyed by these values has one slot for both.
    static inline const std::type_index UObjectType{typeid(engine::Asset)};
    static inline const std::type_index PrefabType{typeid(engine::TemplateAsset)};
    static inline const std::type_index GameObjectType{typeid(engine::GameObject)};
    // This is the sprite class itself, although EngineKind answers Template for the same kind, so
    // the constant does not tell which engine asset is read.
    static inline const std::type_index SpriteType{typeid(engine::Sprite)};
    static inline const std::type_index TextureType{typeid(engine::Texture)};
    static inline const std::type_index AudioClipType{typeid(engine::AudioClip)};
    static inline const std::type_index TextAssetType{typeid(engine::TextAsset)};
    static inline const std::type_index MaterialType{typeid(engine::Material)};
    static inline const std::type_index ShaderType{typeid(engine::Shader)};
    static inline const std::type_index FontType{typeid(engine::Font)};
    static inline const std::type_index VideoClipType{typeid(engine::VideoClip)};
    static inline const std::type_index RuntimeAnimatorControllerType{typeid(engine::RuntimeAnimatorController)};
    static inline const std::type_index ScriptableObjectType{typeid(engine::ScriptableObject)};

    // The engine kind a load of `type` reads from the resources (Any for Generic and Object).
    static engine::AssetKind EngineKind(UAssetType type) {
        // A value without a case of its own ends in Any rather than in an error, even one outside
        // the enum's named values. A caller that needs a loadable kind has to check it beforehand.
        switch (type) {
            case UAssetType::Prefab:
            case UAssetType::GameObject:
            case UAssetType::Sprite:
                return engine::AssetKind::Template;
            case UAssetType::Texture:
                return engine::AssetKind::Texture;
            case UAssetType::AudioClip:
                return engine::AssetKind::AudioClip;
            case UAssetType::TextAsset:
                return engine::AssetKind::Text;
            case UAssetType::Material:
                return engine::AssetKind::Material;
            case UAssetType::Shader:
                return engine::AssetKind::Shader;
            case UAssetType::Font:
                return engine::AssetKind::Font;
            case UAssetType::VideoClip:
                return engine::AssetKind::VideoClip;
            case UAssetType::RuntimeAnimatorController:
                return engine::AssetKind::AnimatorController;
            case UAssetType::ScriptableObject:
                return engine::AssetKind::ScriptableObject;
            default:
                return engine::AssetKind::Any;
        }
    }

    // The engine kind read for the generic operations with asset class T.
    template <typename T>
    static engine::AssetKind KindOf() {
        // The first match wins. std::is_base_of_v is also true when T is the named class itself,
        // so engine::TextAsset and a class derived from it both give Text. A class that matches no
        // branch, such as plain engine::Asset, gives Any. If one tested class derived from
        // another, the derived one would have to be tested first.
        if constexpr (std::is_base_of_v<engine::TemplateAsset, T>)
            return engine::AssetKind::Template;
        else if constexpr (std::is_base_of_v<engine::TextAsset, T>)
            return engine::AssetKind::Text;
        else if constexpr (std::is_base_of_v<engine::Sprite, T>)
            return engine::AssetKind::Sprite;
        else if constexpr (std::is_base_of_v<engine::AudioClip, T>)
            return engine::AssetKind::AudioClip;
        else if constexpr (std::is_base_of_v<engine::Texture, T>)
            return engine::AssetKind::Texture;
        else if constexpr (std::is_base_of_v<engine::Material, T>)
            return engine::AssetKind::Material;
        else if constexpr (std::is_base_of_v<engine::Shader, T>)
            return engine::AssetKind::Shader;
        else if constexpr (std::is_base_of_v<engine::Font, T>)
            return engine::AssetKind::Font;
        else if constexpr (std::is_base_of_v<engine::VideoClip, T>)
            return engine::AssetKind::VideoClip;
        else if constexpr (std::is_base_of_v<engine::RuntimeAnimatorController, T>)
            return engine::AssetKind::AnimatorController;
        else if constexpr (std::is_base_of_v<engine::ScriptableObject, T>)
            return engine::AssetKind::ScriptableObject;
        else
            return engine::AssetKind::Any;
    }
};
