#pragma once
// Reading the asset of one path and kind from a source of files: the resources folders, or the entries of an asset
// bundle. The file forms by kind are those of ResourceStore.h; a sprite's or clip's file path is the name the
// source gave for the picture or sound file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

class AssetFileSource {
public:
    virtual ~AssetFileSource() = default;
    // The file of `path` with the first of `extensions` that exists, as a name Read takes; nullopt when none does.
    virtual std::optional<std::string> Find(const std::string& path,
                                            const std::vector<const char*>& extensions) const = 0;
    // The whole contents of a file Find gave; nullopt when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& file) const = 0;
    // At most the first `size` bytes of the file (a picture's header).
    virtual std::optional<std::string> ReadHead(const std::string& file, size_t size) const;
};

// The asset of one kind (not Any) at the path. A missing file gives null silently; a file that cannot be read or
// is malformed is logged ("[Resources]Unreadable resource file <file>: <why>") and gives null.
std::shared_ptr<const Asset> ReadAsset(const AssetFileSource& source, const std::string& path, AssetKind kind);

}  // namespace engine
