// pack-bundles DESCRIPTION SOURCE_ROOT OUTPUT_DIR: builds the asset bundles DESCRIPTION lists from the readable
// files under SOURCE_ROOT, and the manifest bundle named after the platform, into OUTPUT_DIR.
//
// DESCRIPTION is a JSON object: {"platform": "android", "bundles": [{"name": "atlas/common.bytes",
// "sources": ["UI/A000_common.json", "Shader/UI"], "dependencies": ["shared/staticshared.bytes"],
// "prefix"?: "<text whose UTF-8 bytes go before the archive>"}]}. A source is a file or a folder under
// SOURCE_ROOT; each file below it becomes the entry "assets/" + its path from SOURCE_ROOT in lower case. Bundle
// names are written in lower case. A bad description, a source outside SOURCE_ROOT or a dependency that names no
// listed bundle fails with a message and writes nothing further.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetBundleWriter.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::cerr << "pack-bundles: " << message << "\n";
    return 1;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Inside(const fs::path& root, const fs::path& path) {
    const auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

bool AddSource(const fs::path& root, const std::string& source, std::vector<engine::AssetBundleEntry>& entries,
               std::string& error) {
    const fs::path path = (root / source).lexically_normal();
    if (fs::path(source).is_absolute() || !Inside(root, path)) {
        error = "source outside the root: " + source;
        return false;
    }
    std::vector<fs::path> files;
    if (fs::is_regular_file(path)) {
        files.push_back(path);
    } else if (fs::is_directory(path)) {
        for (const auto& item : fs::recursive_directory_iterator(path)) {
            if (item.is_regular_file())
                files.push_back(item.path());
        }
        std::sort(files.begin(), files.end());
    } else {
        error = "missing source: " + source;
        return false;
    }
    for (const fs::path& file : files)
        entries.push_back({"assets/" + Lower(file.lexically_relative(root).generic_string()), ReadAll(file)});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Fail("usage: pack-bundles DESCRIPTION SOURCE_ROOT OUTPUT_DIR");
    const fs::path root = fs::absolute(argv[2]).lexically_normal();
    const fs::path output = argv[3];
    const auto doc = nlohmann::json::parse(ReadAll(argv[1]), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("platform") || !doc["platform"].is_string() ||
        !doc.contains("bundles") || !doc["bundles"].is_array())
        return Fail(std::string(argv[1]) + ": needs a \"platform\" text and a \"bundles\" list");

    engine::AssetBundleManifest::DependencyTable table;
    for (const auto& bundle : doc["bundles"]) {
        if (!bundle.is_object() || !bundle.contains("name") || !bundle["name"].is_string())
            return Fail("a bundle without a \"name\"");
        const std::string name = Lower(bundle["name"].get<std::string>());
        std::vector<std::string> deps;
        for (const auto& dep : bundle.value("dependencies", nlohmann::json::array())) {
            if (!dep.is_string())
                return Fail(name + ": a dependency that is not a text");
            deps.push_back(Lower(dep.get<std::string>()));
        }
        if (!table.try_emplace(name, std::move(deps)).second)
            return Fail(name + ": listed twice");
    }
    for (const auto& [name, deps] : table) {
        for (const std::string& dep : deps) {
            if (!table.contains(dep))
                return Fail(name + ": the dependency " + dep + " is not listed");
        }
    }

    for (const auto& bundle : doc["bundles"]) {
        const std::string name = Lower(bundle["name"].get<std::string>());
        std::vector<engine::AssetBundleEntry> entries;
        std::string error;
        for (const auto& source : bundle.value("sources", nlohmann::json::array())) {
            if (!source.is_string())
                return Fail(name + ": a source that is not a text");
            if (!AddSource(root, source.get<std::string>(), entries, error))
                return Fail(name + ": " + error);
        }
        const std::string prefix = bundle.value("prefix", std::string());
        if (!engine::AssetBundleWriter::Write((output / name).string(), entries, prefix, error))
            return Fail(name + ": " + error);
    }
    std::string error;
    const std::string platform = doc["platform"].get<std::string>();
    if (!engine::AssetBundleWriter::WriteManifest((output / platform).string(), table, error))
        return Fail(platform + ": " + error);
    return 0;
}
