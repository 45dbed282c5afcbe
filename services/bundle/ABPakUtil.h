#pragma once
// The bundle that holds an asset, from its resource path by the packing rule of its top folder. Names keep the
// path's letter case; the manager compares them in lower case. The empty text stands for no bundle.
#include <optional>
#include <string>

#include "services/bundle/ABBuildPakType.h"

class ABPakUtil {
public:
    static constexpr const char* PakExtension = ".bytes";

    // The path up to and including its first "/" ("Prefab/UI/Main" -> "Prefab/"); empty without a "/".
    static std::string GetAssetConstPath(const std::string& assetPath);
    // The rule of a folder prefix; nullopt for a folder without one.
    static std::optional<ABBuildPakType> GetABBuildPakType(const std::string& prefix);
    // The bundle name with ".bytes"; a folder without a rule, or a Multi_Group path without a second "/", is
    // logged and gives the empty text.
    static std::string GetABPak(const std::string& assetPath);

    static std::string GetABOneSharedPak(const std::string& prefix);
    static std::string GetABSingleGroupPak(const std::string& prefix);
    static std::string GetABMultiGroupPak(const std::string& assetPath);
    static std::string GetABAloneObjPathPak(const std::string& assetPath);
    static std::string GetABAloneSecFolderPathPak(const std::string& assetPath);
};
