#pragma once
// Sets the fill colour and fill phase of its mesh renderer through a property block, so that renderers sharing
// a material can each show their own fill. The values are written into the block and reach the renderer when
// the block is applied.
#include <cstdint>
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

class MPBFillColor : public engine::Behaviour {
public:
    static inline const int32_t FillColor = engine::Shader::PropertyToID("_FillColor");
    static inline const int32_t FillPhase = engine::Shader::PropertyToID("_FillPhase");

    engine::Color color = engine::Color::white();
    float phase = 0;
    engine::Ref<engine::MeshRenderer> mr;
    std::unique_ptr<engine::MaterialPropertyBlock> mpb;

    void Awake() override;
    void OnDestroy() override;

    void SetProperty(engine::Color value);
    void SetProperty(float value);
    void SetProperty(engine::Color value, float phaseValue);

    void ApplyPropertyBlock();
    void ApplyPropertyBlock(engine::Color value);
    void ApplyPropertyBlock(float value);
    void ApplyPropertyBlock(engine::Color value, float phaseValue);
    // Writes the fields color and phase into the block and applies it.
    void ApplyComponentPropertyBlock();
};
