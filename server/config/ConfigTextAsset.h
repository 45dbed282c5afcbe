#pragma once
// Where the configuration tables get the built-in document's text asset from: the resources of the running
// engine, loaded synchronously. The resource manager's shared loader takes this place once it exists.
#include <optional>
#include <string>

class ConfigTextAsset {
public:
    // The text at the resource path, or nothing when the resource is missing (logged).
    static std::optional<std::string> Load(const std::string& assetPath);
    // Releases the resource after the parse; the resources mode keeps nothing to release.
    static void Unload(const std::string& assetPath);
};
