#pragma once
// The top folders of bundled assets and, filled by Init, the packing rule of each folder and the shared bundle of
// the folders packed together.
#include <string>

#include "platform/runtime/OrderedMap.h"
#include "services/bundle/ABBuildPakType.h"

class ABPakConst {
public:
    static constexpr const char* Anim = "Anim/";
    static constexpr const char* Atlas = "Atlas/";
    static constexpr const char* Audio = "Audio/";
    static constexpr const char* Data = "Data/";
    static constexpr const char* DynamicFont = "DynamicFont/";
    static constexpr const char* Effect = "Effect/";
    static constexpr const char* Frames = "Frames/";
    static constexpr const char* Module = "Module/";
    static constexpr const char* Prefab = "Prefab/";
    static constexpr const char* Skeleton = "Skeleton/";
    static constexpr const char* Sprite = "Sprite/";
    static constexpr const char* Texture = "Texture/";
    static constexpr const char* Video = "Video/";
    static constexpr const char* Shader = "Shader/";
    static constexpr const char* Material = "Material/";
    static constexpr const char* StaticFont = "StaticFont/";
    static constexpr const char* EffectLib = "EffectLib/";

    // Folder prefix -> packing rule.
    static inline runtime::OrderedMap<std::string, ABBuildPakType> PakTypeDic;
    // Folder prefix -> the bundle its folders share (without extension).
    static inline runtime::OrderedMap<std::string, std::string> OneSharedPakDic;

    // Fills both tables (again from empty when called twice).
    static void Init();
};
