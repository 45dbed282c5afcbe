#pragma once
// Shader property ids the program's materials use, looked up once at static initialisation.
#include <cstdint>

#include "platform/engine/Asset.h"

class ShaderPropertyConst {
public:
    static inline const int32_t Center = engine::Shader::PropertyToID("_Center");
    static inline const int32_t Slider = engine::Shader::PropertyToID("_Slider");
    static inline const int32_t SliderX = engine::Shader::PropertyToID("_SliderX");
    static inline const int32_t SliderY = engine::Shader::PropertyToID("_SliderY");
};
