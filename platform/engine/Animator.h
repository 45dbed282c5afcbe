#pragma once
// The animation state machine component. Its controller's clips are its states, on each of the controller's
// layers; Play starts a state on a layer at a normalised time, and every frame step moves each layer's time on by
// the frame's game time times `speed`. The normalised time is the time played over the clip's length (it goes
// past 1 as the clip repeats; a clip of length 0 stays at its start). Nothing is drawn.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    float normalizedTime = 0;
    float length = 0;

    bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 1;
};

class Animator : public Behaviour {
public:
    std::shared_ptr<const RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1;

    Animator() = default;
    Animator(const Animator&) = default;

    // The controller's layer count; 0 without a controller.
    int32_t layerCount() const;
    // Starts the state named so on `layer` (-1: layer 0) at `normalizedTime` (negative infinity: from the start).
    // An unknown state or a layer outside the controller's is logged as a warning and changes nothing.
    void Play(const std::string& stateName, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // What the layer plays now; an empty state when it plays nothing or the layer does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    // The clips the layer plays now (its state's clip), empty when none.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layer) const;

    void Update() override;

private:
    struct LayerState {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0;  // seconds played
    };
    const LayerState* Layer(int32_t layer) const;

    std::vector<LayerState> layers_;
};

}  // namespace engine
