/*
 * Turns the manifest's JSON text into an ordered table of bundle names and their dependencies, and
 * answers questions about it. Parse fills the table first and then checks that the dependencies
 * exist in it, so a table that comes from Parse has no dangling names. The queries only read the
 * table and return copies.
 */
#include "platform/engine/AssetBundleManifest.h"

#include <functional>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<const AssetBundleManifest> AssetBundleManifest::Parse(const std::string& json, std::string& error) {
    // Ordered, so that the bundles keep the order of the file.
    const auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    // With exceptions turned off in the call above, a syntax error shows up as a discarded value.
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const auto bundles = doc.find("AssetBundles");
    if (bundles == doc.end() || !bundles->is_object()) {
        error = "no \"AssetBundles\" object";
        return nullptr;
    }
    DependencyTable table;
    for (const auto& [name, deps] : bundles->items()) {
        if (!deps.is_array()) {
            error = "the dependencies of " + name + " are not a list";
            return nullptr;
        }
        std::vector<std::string> list;
        for (const auto& dep : deps) {
            if (!dep.is_string()) {
                error = "a dependency of " + name + " is not a text";
                return nullptr;
            }
            list.push_back(dep.get<std::string>());
        }
        table.try_emplace(name, std::move(list));
    }
    // This needs a second pass, because a bundle may depend on one that is listed after it.
    for (const auto& [name, deps] : table) {
        for (const std::string& dep : deps) {
            if (!table.contains(dep)) {
                error = "the dependency " + dep + " of " + name + " names no bundle";
                return nullptr;
            }
        }
    }
    return std::make_shared<const AssetBundleManifest>(std::move(table));
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(table_.size());
    for (const auto& entry : table_)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const auto it = table_.find(bundle);
    return it == table_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> result;
    // Starting with the bundle itself in the set keeps it out of its own result when a cycle leads
    // back to it.
    std::unordered_set<std::string> seen{bundle};
    const std::function<void(const std::string&)> visit = [&](const std::string& name) {
        const auto it = table_.find(name);
        if (it == table_.end())
            return;
        for (const std::string& dep : it->second) {
            if (!seen.insert(dep).second)
                continue;
            // Visiting before adding puts a dependency's own needs first. With a needing b and c,
            // and b needing c, the result for a is c, b. If b needed a instead, that edge would be
            // skipped as already seen and the result would be b, c.
            visit(dep);
            result.push_back(dep);
        }
    };
    visit(bundle);
    return result;
}

}  // namespace engine
