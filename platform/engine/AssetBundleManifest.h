#pragma once
// The names of all asset bundles of a build and the bundles each one needs, read from the asset
// "AssetBundleManifest" of the manifest bundle: a JSON object {"AssetBundles": {"<bundle>": ["<dependency>", ...]}}
// with the names as the packer wrote them (lower case, with their extension), in the packer's order.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/OrderedMap.h"

namespace engine {

class AssetBundleManifest {
public:
    using DependencyTable = runtime::OrderedMap<std::string, std::vector<std::string>>;

    explicit AssetBundleManifest(DependencyTable table) : table_(std::move(table)) {}

    // Null with `error` set when the text is not such an object (a name or a dependency that is not a text, a
    // dependency that names no bundle of the table).
    static std::shared_ptr<const AssetBundleManifest> Parse(const std::string& json, std::string& error);

    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles this one names itself; empty for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Every bundle this one needs, directly or through others, each once and never itself: the deepest first, so
    // that each comes after what it needs. A cycle is cut where it closes.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

private:
    DependencyTable table_;
};

}  // namespace engine
