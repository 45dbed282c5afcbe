#pragma once
// The packaged resources under a root folder, found by a path relative to the root without extension
// ("Preset/VersionMgr/AppInfo"). Files by kind:
//   text       <path>.txt, .json, .bytes or .xml (the first that exists, in that order)
//   template   <path>.prefab.json: a JSON object describing the root object of the tree
//   sprite     <path>.sprite.json ({"width", "height", "pixelsPerUnit"?, "texture"?}) or <path>.png (size from
//              the image header); the sidecar wins when both exist
//   audio clip <path>.audio.json ({"length", "frequency"?, "channels"?}), or <path>.wav (length from the header),
//              <path>.ogg or <path>.mp3 (length 0 without a sidecar)
//   texture    <path>.texture.json ({"width", "height", "kind"?}) or <path>.png (a Texture2D)
//   material   <path>.mat.json ({"shader"?})          shader      <path>.shader.json ({"name"?})
//   font       <path>.font.json ({"family"?}), <path>.ttf or <path>.otf
//   video clip <path>.video.json ({"length"}) or <path>.mp4
//   animation controller <path>.controller.json ({"override"?})
//   scriptable object    <path>.asset.json ({"type"?, "data"?})
// Kind Any gives the first of these found at the path, in the order of AssetKind.
// A second root (the resources generated at build time) may follow the first: a file is looked for under the
// first root, then under the second, so an authored file shadows a generated one of the same path.
// A missing resource gives nothing, never an exception. A path that would leave the root (absolute, or with a
// ".." part) is refused and logged. Loaded assets are cached and shared. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/ResourceRequest.h"

namespace engine {

struct ObjectTemplate;

class ResourceStore {
public:
    explicit ResourceStore(std::string assetsRoot, std::string generatedRoot = "");

    const std::string& Root() const { return root_; }
    // Empty when there is no second root.
    const std::string& GeneratedRoot() const { return generatedRoot_; }

    std::optional<std::string> LoadText(const std::string& path);
    std::shared_ptr<const TextAsset> LoadTextAsset(const std::string& path);
    std::shared_ptr<const TemplateAsset> LoadTemplate(const std::string& path);
    // The template built from the description, once, and shared; a malformed description is logged and nothing.
    std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::string& path);
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path);
    std::shared_ptr<const Asset> Load(const std::string& path, AssetKind kind);
    // The whole file `<path><extension>` of the first root holding it, read as it is and not cached (the scene
    // descriptions, ".scene.json"); nothing when missing or unreadable, or when the path leaves the root.
    std::optional<std::string> ReadFile(const std::string& path, const char* extension);

    // Starts an asynchronous load; the request is done after at least one frame boundary (two Polls), wherever
    // in the frame the engine polls.
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, AssetKind kind);
    // Called by the engine once per frame.
    void Poll();

    // Drops the cached assets nobody else holds; returns how many were dropped.
    size_t UnloadUnusedAssets();
    // The same as an operation that runs and finishes in a later frame (at the second Poll, as a request).
    std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
    // Drops that one asset from the cache; its holders keep it, the next load reads the file again.
    void UnloadAsset(const std::shared_ptr<const Asset>& asset);

    // Whether the path stays inside the root; a refused path is logged.
    static bool IsSafePath(const std::string& path);

private:
    // A load of one kind (not Any) of a path already checked.
    std::shared_ptr<const Asset> LoadSafe(const std::string& path, AssetKind kind);

    std::string root_;
    std::string generatedRoot_;
    std::unordered_map<std::string, std::shared_ptr<const Asset>> cache_;
    std::vector<std::shared_ptr<ResourceRequest>> queued_;
    std::vector<std::shared_ptr<ResourceRequest>> due_;
    std::vector<std::shared_ptr<AsyncOperation>> queuedUnloads_;
    std::vector<std::shared_ptr<AsyncOperation>> dueUnloads_;
};

}  // namespace engine
