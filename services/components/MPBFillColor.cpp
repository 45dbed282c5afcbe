/*
 * Awake creates the block and finds the renderer, the SetProperty overloads write into the block,
 * and ApplyPropertyBlock hands it over. The block exists only between Awake and OnDestroy; outside
 * that span these calls do nothing.
 */
#include "services/components/MPBFillColor.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/GameObject.h"

void MPBFillColor::Awake() {
    mr = gameObject()->GetComponent<engine::MeshRenderer>();
    mpb = std::make_unique<engine::MaterialPropertyBlock>();
}

void MPBFillColor::OnDestroy() {
    if (mpb)
        mpb->Clear();
    mpb.reset();
}

void MPBFillColor::SetProperty(engine::Color value) {
    if (mpb)
        mpb->SetColor(FillColor, value);
}

void MPBFillColor::SetProperty(float value) {
    if (mpb)
        mpb->SetFloat(FillPhase, value);
}

void MPBFillColor::SetProperty(engine::Color value, float phaseValue) {
    SetProperty(value);
    SetProperty(phaseValue);
}

void MPBFillColor::ApplyPropertyBlock() {
    if (!mpb)
        return;
    engine::MeshRenderer* renderer = mr.Get();
    // The values stay in the block even when there is no renderer to receive them.
    if (!renderer) {
        LogUtil::LogError("[MPBFillColor]No mesh renderer on " + gameObject()->name());
        return;
    }
    renderer->SetPropertyBlock(*mpb);
}

void MPBFillColor::ApplyPropertyBlock(engine::Color value) {
    // Only the colour is rewritten; the phase written earlier remains in the block and is applied
    // with it.
    SetProperty(value);
    ApplyPropertyBlock();
}

void MPBFillColor::ApplyPropertyBlock(float value) {
    SetProperty(value);
    ApplyPropertyBlock();
}

void MPBFillColor::ApplyPropertyBlock(engine::Color value, float phaseValue) {
    SetProperty(value, phaseValue);
    ApplyPropertyBlock();
}

void MPBFillColor::ApplyComponentPropertyBlock() {
    ApplyPropertyBlock(color, phase);
}
