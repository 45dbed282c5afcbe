#pragma once
// The running engine's packaged resources (Engine::Current()), as static calls; see ResourceStore for the file
// conventions. A missing resource is nothing. Throws runtime::InvalidOperationException when no engine is running.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/ResourceRequest.h"

namespace engine {

struct ObjectTemplate;

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::shared_ptr<const TextAsset> LoadTextAsset(const std::string& path);
    // The template object itself, built once and shared (Instantiate makes the copies).
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path);
    static std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path);
    static std::shared_ptr<const Asset> Load(const std::string& path, AssetKind kind);
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, AssetKind kind);
    static size_t UnloadUnusedAssets();
    // Finishes in a later frame; see ResourceStore.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
    static void UnloadAsset(const std::shared_ptr<const Asset>& asset);
};

}  // namespace engine
