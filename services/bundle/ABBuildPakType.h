#pragma once
// How the assets of one top folder are packed into bundles.
#include <cstdint>

enum class ABBuildPakType : int32_t {
    OneShared = 0,            // every folder of the group shares one named bundle
    Single_Group = 1,         // one bundle for the folder
    Multi_Group = 2,          // one bundle per second-level folder
    Alone_ObjPath = 3,        // one bundle per asset
    Alone_SecFolderPath = 4,  // one bundle per asset, named by the asset path as well
};
