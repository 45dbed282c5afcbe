/*
 * Rebuilds the two tables that ABPakUtil uses to name bundles. Init has to run before the first
 * lookup, because with empty tables ABPakUtil::GetABPak finds no rule and returns an empty name.
 */
#include "services/bundle/ABPakConst.h"

void ABPakConst::Init() {
    PakTypeDic.clear();
    PakTypeDic.try_emplace(Anim, ABBuildPakType::Multi_Group);
    PakTypeDic.try_emplace(Atlas, ABBuildPakType::Multi_Group);
    PakTypeDic.try_emplace(Audio, ABBuildPakType::Alone_ObjPath);
    PakTypeDic.try_emplace(Data, ABBuildPakType::Multi_Group);
    PakTypeDic.try_emplace(Effect, ABBuildPakType::Alone_SecFolderPath);
    PakTypeDic.try_emplace(Frames, ABBuildPakType::Alone_SecFolderPath);
    PakTypeDic.try_emplace(DynamicFont, ABBuildPakType::Single_Group);
    PakTypeDic.try_emplace(Module, ABBuildPakType::Multi_Group);
    PakTypeDic.try_emplace(Prefab, ABBuildPakType::Multi_Group);
    PakTypeDic.try_emplace(Skeleton, ABBuildPakType::Alone_SecFolderPath);
    PakTypeDic.try_emplace(Sprite, ABBuildPakType::Alone_ObjPath);
    PakTypeDic.try_emplace(Texture, ABBuildPakType::Alone_ObjPath);
    PakTypeDic.try_emplace(Video, ABBuildPakType::Alone_ObjPath);
    // Each folder given OneShared here also needs an entry in OneSharedPakDic below; without one
    // ABPakUtil logs an error and yields no bundle name.
    PakTypeDic.try_emplace(Shader, ABBuildPakType::OneShared);
    PakTypeDic.try_emplace(Material, ABBuildPakType::OneShared);
    PakTypeDic.try_emplace(StaticFont, ABBuildPakType::OneShared);
    PakTypeDic.try_emplace(EffectLib, ABBuildPakType::OneShared);

    OneSharedPakDic.clear();
    // These three folders name the same bundle, so their assets all resolve to
    // "shared/staticshared.bytes" once ABPakUtil adds the extension.
    OneSharedPakDic.try_emplace(Shader, "shared/staticshared");
    OneSharedPakDic.try_emplace(Material, "shared/staticshared");
    OneSharedPakDic.try_emplace(StaticFont, "shared/staticshared");
    OneSharedPakDic.try_emplace(EffectLib, "shared/effectlibshared");
}
