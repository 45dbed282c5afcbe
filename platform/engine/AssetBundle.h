#pragma once
// Asset bundles: zip archives (read with libzip) holding assets in the file forms of the resources folders
// (ResourceStore.h), each under its path in the bundle ("assets/prefab/ui/main.prefab.json"). A bundle file may
// begin with a prefix of bytes that are not part of it; it is then opened from that byte offset, and the prefix
// is never read.
//
// An asset is asked for by name, in any letter case: its entry path ("assets/etexturemap.bytes"), that path
// without the form's extension ("assets/etexturemap"), or its file name without the extension ("etexturemap");
// a short name shared by two entries names the first one in the archive. The asset's name() is its file name
// without the extension, as for resources. Assets read from a bundle are kept by it and shared until it is
// unloaded.
//
// The manifest bundle holds the asset "AssetBundleManifest" (a text entry, "AssetBundleManifest.json"), read by
// LoadManifest (AssetBundleManifest.h).
//
// The asynchronous forms finish in a later frame than the one that asked (the work is carried out when a later
// frame first asks IsDone()); a routine may co_await them. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AssetBundleManifest.h"

namespace engine {

class AssetBundle;

// An asynchronous bundle open.
class AssetBundleCreateRequest {
public:
    AssetBundleCreateRequest(std::string path, uint64_t offset);
    bool IsDone() const;
    float progress() const { return IsDone() ? 1.0f : 0.0f; }
    // The bundle once done; null while loading and when it could not be opened.
    const std::shared_ptr<AssetBundle>& assetBundle() const;

private:
    std::string path_;
    uint64_t offset_;
    int32_t frame_;
    mutable bool done_ = false;
    mutable std::shared_ptr<AssetBundle> bundle_;
};

// An asynchronous asset load from a bundle.
class AssetBundleRequest {
public:
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetKind kind);
    bool IsDone() const;
    float progress() const { return IsDone() ? 1.0f : 0.0f; }
    // The asset once done; null while loading, when the bundle has no such asset or was unloaded meanwhile.
    const std::shared_ptr<const Asset>& asset() const;

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::string name_;
    AssetKind kind_;
    int32_t frame_;
    mutable bool done_ = false;
    mutable std::shared_ptr<const Asset> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    struct Archive;

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens the bundle file, read from `offset` on. Null, with the error logged ("[AssetBundle]Cannot open <path>:
    // <why>"), when the file is missing, shorter than the offset or holds no archive there.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint64_t offset = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint64_t offset = 0);

    // The file it was opened from, and the file name.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // False once unloaded.
    bool IsLoaded() const { return archive_ != nullptr; }

    // The paths of its entries, in lower case, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;
    // The asset of that kind (Any: the first kind found, as for resources); null when there is none, when its file
    // is malformed (logged) or when the bundle was unloaded.
    std::shared_ptr<const Asset> LoadAsset(const std::string& assetName, AssetKind kind = AssetKind::Any);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName, AssetKind kind = AssetKind::Any);
    // The asset "AssetBundleManifest"; null, logged, when it is missing or malformed.
    std::shared_ptr<const AssetBundleManifest> LoadManifest();

    // Closes the archive and forgets the assets read from it; with unloadAllLoadedObjects each of them is also
    // marked unloaded (Asset::IsUnloaded). Holders keep their assets either way. A second call does nothing.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string path, std::unique_ptr<Archive> archive);

    std::string path_;
    std::string name_;
    std::unique_ptr<Archive> archive_;
    // Lower-case asset name (each of the three forms) -> the asset's entry path without its form's extension.
    std::unordered_map<std::string, std::string> index_;
    std::vector<std::string> assetNames_;
    std::map<std::pair<std::string, AssetKind>, std::shared_ptr<const Asset>> loaded_;
    std::shared_ptr<const AssetBundleManifest> manifest_;
};

}  // namespace engine
