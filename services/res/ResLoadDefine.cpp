/*
 * Turns a loaded asset into a sprite or a scene copy; both narrow through AsPrefab first, so a
 * null or wrong-kind asset ends as nullptr.
 */
#include "services/res/ResLoadDefine.h"

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Renderer.h"

std::shared_ptr<const engine::Sprite> AssetConvert::AsSprite(const UAsset& asset) {
    const auto prefab = AsPrefab(asset);
    if (!prefab || !prefab->Template())
        return nullptr;
    return engine::TemplateSprite(*prefab->Template());
}

engine::GameObject* AssetConvert::CopyOf(const UAsset& asset) {
    const auto prefab = AsPrefab(asset);
    if (!prefab)
        return nullptr;
    return engine::Instantiate(*prefab);
}
