/*
 * Turns an asset path into a bundle name: the first folder selects a rule from ABPakConst, the
 * rule selects a helper, and the extension is added last. The helpers return names without the
 * extension and log their own failures, so GetABPak only passes an empty result on.
 */
#include "services/bundle/ABPakUtil.h"

#include "framework/log/LogUtil.h"
#include "services/bundle/ABPakConst.h"

// The slash is kept because the table keys in ABPakConst end in one.
std::string ABPakUtil::GetAssetConstPath(const std::string& assetPath) {
    const auto slash = assetPath.find('/');
    return slash == std::string::npos ? std::string() : assetPath.substr(0, slash + 1);
}

std::optional<ABBuildPakType> ABPakUtil::GetABBuildPakType(const std::string& prefix) {
    const auto it = ABPakConst::PakTypeDic.find(prefix);
    if (it == ABPakConst::PakTypeDic.end())
        return std::nullopt;
    return it->second;
}

// For example "Anim/Hero/Run" has the prefix "Anim/" and the rule Multi_Group, which gives
// "Anim/Hero.bytes"; "Audio/Bgm/Main" is Alone_ObjPath and gives "Audio/Bgm/Main.bytes".
std::string ABPakUtil::GetABPak(const std::string& assetPath) {
    const std::string prefix = GetAssetConstPath(assetPath);
    const auto rule = GetABBuildPakType(prefix);
    if (!rule) {
        LogUtil::LogError("[ABPakUtil]GetABPak Error: No Pak Rule For " + assetPath);
        return {};
    }
    std::string name;
    switch (*rule) {
        case ABBuildPakType::OneShared:
            name = GetABOneSharedPak(prefix);
            break;
        case ABBuildPakType::Single_Group:
            name = GetABSingleGroupPak(prefix);
            break;
        case ABBuildPakType::Multi_Group:
            name = GetABMultiGroupPak(assetPath);
            break;
        case ABBuildPakType::Alone_ObjPath:
            name = GetABAloneObjPathPak(assetPath);
            break;
        case ABBuildPakType::Alone_SecFolderPath:
            name = GetABAloneSecFolderPathPak(assetPath);
            break;
    }
    // An empty name stays empty; adding the extension would turn the "no bundle" answer into
    // ".bytes".
    return name.empty() ? std::string() : name + PakExtension;
}

std::string ABPakUtil::GetABOneSharedPak(const std::string& prefix) {
    const auto it = ABPakConst::OneSharedPakDic.find(prefix);
    if (it == ABPakConst::OneSharedPakDic.end()) {
        LogUtil::LogError("[ABPakUtil]GetABOneSharedPak Error: No Shared Pak For " + prefix);
        return {};
    }
    return it->second;
}

// Repeats the folder name without its slash: "DynamicFont/" becomes "DynamicFont/DynamicFont".
std::string ABPakUtil::GetABSingleGroupPak(const std::string& prefix) {
    return prefix + prefix.substr(0, prefix.size() - 1);
}

std::string ABPakUtil::GetABMultiGroupPak(const std::string& assetPath) {
    const auto first = assetPath.find('/');
    const auto second = first == std::string::npos ? first : assetPath.find('/', first + 1);
    if (second == std::string::npos) {
        LogUtil::LogError("[ABPakUtil]GetABMultiGroupPak Error: No Second Folder In " + assetPath);
        return {};
    }
    // Cuts before the second slash, so deeper folders share the bundle: "Prefab/UI/Main" and
    // "Prefab/UI/Shop/Item" both give "Prefab/UI".
    return assetPath.substr(0, second);
}

std::string ABPakUtil::GetABAloneObjPathPak(const std::string& assetPath) {
    return assetPath;
}

// The name is the whole asset path, the same result as for Alone_ObjPath.
std::string ABPakUtil::GetABAloneSecFolderPathPak(const std::string& assetPath) {
    return assetPath;
}
