/*
 * Forwards every static call to the resource store of the engine that is current when the call is
 * made, adding no caching, path handling or error handling, so what a caller gets back is the
 * store's own answer.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ResourceStore.h"

namespace engine {
namespace {

// Looked up afresh on each call instead of being held in a static, so no reference to a store
// outlives its engine here. Require comes first, so its exception leaves before the store is
// touched.
ResourceStore& Store() {
    return Engine::Require().GetResourceStore();
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return Store().LoadText(path);
}
std::shared_ptr<const TextAsset> Resources::LoadTextAsset(const std::string& path) {
    return Store().LoadTextAsset(path);
}
std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(const std::string& path) {
    return Store().LoadObjectTemplate(path);
}
std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    return Store().LoadSprite(path);
}
std::shared_ptr<const AudioClip> Resources::LoadAudioClip(const std::string& path) {
    return Store().LoadAudioClip(path);
}
std::shared_ptr<const Asset> Resources::Load(const std::string& path, AssetKind kind) {
    return Store().Load(path, kind);
}
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, AssetKind kind) {
    return Store().LoadAsync(path, kind);
}
size_t Resources::UnloadUnusedAssets() {
    return Store().UnloadUnusedAssets();
}
std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssetsAsync() {
    return Store().UnloadUnusedAssetsAsync();
}
void Resources::UnloadAsset(const std::shared_ptr<const Asset>& asset) {
    Store().UnloadAsset(asset);
}

}  // namespace engine
