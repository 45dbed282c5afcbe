/*
 * Holds an engine's folder paths in a normalised form and asks for the writable ones to be created
 * whenever their path is read.
 */
#include "platform/engine/DataFolders.h"

#include <filesystem>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/PrivateFiles.h"

namespace engine {
namespace {

std::string WithoutTrailingSeparator(std::string path) {
    // Stops at one character so that the root "/" survives; "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Ensure(const std::string& path) {
    std::string error;
    if (!CreatePrivateFolders(path, error))
        Debug::LogError("[DataFolders]Cannot create data folder: " + error);
    return path;
}

}  // namespace

// The default cache path uses persistent_, which must therefore stay declared before temporary_:
// "/data/" gives "/data/Cache".
DataFolders::DataFolders(std::string persistent, std::string temporary, std::string assets)
    : persistent_(WithoutTrailingSeparator(std::move(persistent))),
      temporary_(temporary.empty() ? persistent_ + "/Cache" : WithoutTrailingSeparator(std::move(temporary))),
      assets_(WithoutTrailingSeparator(std::move(assets))) {}

std::string DataFolders::PersistentDataPath() const {
    return Ensure(persistent_);
}

std::string DataFolders::TemporaryCachePath() const {
    return Ensure(temporary_);
}

}  // namespace engine
