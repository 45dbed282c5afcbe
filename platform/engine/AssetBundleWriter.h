#pragma once
// Writing asset bundles in the form AssetBundle reads: an optional prefix of bytes, then a zip archive of the
// entries; and the manifest bundle's "AssetBundleManifest.json". Used by the bundle packer and by tests.
#include <string>
#include <vector>

#include "platform/engine/AssetBundleManifest.h"

namespace engine {

struct AssetBundleEntry {
    std::string name;  // the entry path ("assets/prefab/ui/main.prefab.json")
    std::string contents;
};

class AssetBundleWriter {
public:
    // Writes the bundle file (missing folders are made); false with `error` set when it cannot.
    static bool Write(const std::string& file, const std::vector<AssetBundleEntry>& entries, const std::string& prefix,
                      std::string& error);
    // The manifest text of a dependency table.
    static std::string ManifestJson(const AssetBundleManifest::DependencyTable& table);
    // The manifest bundle: one entry, "AssetBundleManifest.json".
    static bool WriteManifest(const std::string& file, const AssetBundleManifest::DependencyTable& table,
                              std::string& error);
};

}  // namespace engine
