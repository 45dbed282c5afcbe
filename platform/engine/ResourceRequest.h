#pragma once
// An asynchronous resource load: done in a later frame than the one that asked, when the store's Poll delivers it.
#include <memory>
#include <string>

#include "platform/engine/Asset.h"

namespace engine {

class ResourceRequest {
public:
    ResourceRequest(std::string path, AssetKind kind) : path_(std::move(path)), kind_(kind) {}

    bool IsDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded asset once done; null while loading and when nothing was found.
    const std::shared_ptr<const Asset>& asset() const { return asset_; }
    const std::string& Path() const { return path_; }
    AssetKind Kind() const { return kind_; }

private:
    friend class ResourceStore;
    std::string path_;
    AssetKind kind_;
    bool done_ = false;
    std::shared_ptr<const Asset> asset_;
};

}  // namespace engine
