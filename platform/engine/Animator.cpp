/*
 * Keeps one clip and one played time for each layer, in seconds. Play fills a layer's entry,
 * Update advances it, and the two getters read it through Layer, which hides entries that are
 * empty or outside the current controller.
 */
#include "platform/engine/Animator.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

int32_t Animator::layerCount() const {
    return runtimeAnimatorController ? runtimeAnimatorController->layerCount() : 0;
}

void Animator::Play(const std::string& stateName, int32_t layer, float normalizedTime) {
    if (layer == -1)
        layer = 0;
    // Without a controller the count is 0, so this check also guards the dereference below.
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogWarning("Animator.Play: invalid layer index " + std::to_string(layer), this);
        return;
    }
    std::shared_ptr<const AnimationClip> clip = runtimeAnimatorController->FindClip(stateName);
    if (!clip) {
        Debug::LogWarning("Animator.Play: state could not be found: " + stateName, this);
        return;
    }
    if (layers_.size() < static_cast<size_t>(layerCount()))
        layers_.resize(static_cast<size_t>(layerCount()));
    LayerState& state = layers_[static_cast<size_t>(layer)];
    state.clip = std::move(clip);
    // The time is read through state.clip because `clip` has been moved from. Starting at 0.5 in a
    // clip of 2 seconds sets 1 second; an infinite or NaN start gives 0.
    state.time = std::isfinite(normalizedTime) ? normalizedTime * state.clip->length : 0.0f;
}

const Animator::LayerState* Animator::Layer(int32_t layer) const {
    // Both limits matter: layers_ stays empty until the first successful Play, and it never
    // shrinks, so it can outnumber the layers of a controller assigned later.
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size() || layer >= layerCount())
        return nullptr;
    const LayerState& state = layers_[static_cast<size_t>(layer)];
    return state.clip ? &state : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    AnimatorStateInfo info;
    const LayerState* state = Layer(layer);
    if (!state)
        return info;
    info.name = state->clip->name;
    info.length = state->clip->length;
    // A clip without length would divide by zero, so it reports 0.
    info.normalizedTime = state->clip->length > 0 ? state->time / state->clip->length : 0.0f;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t layer) const {
    std::vector<AnimatorClipInfo> clips;
    if (const LayerState* state = Layer(layer))
        clips.push_back(AnimatorClipInfo{state->clip, 1});
    return clips;
}

void Animator::Update() {
    const float step = Time::DeltaTime() * speed;
    for (LayerState& state : layers_) {
        // The time is not wrapped at the clip's end: 3 seconds into a clip of 2 reads as 1.5. A
        // negative speed runs it backwards.
        if (state.clip)
            state.time += step;
    }
}

}  // namespace engine
