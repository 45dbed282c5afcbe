#pragma once
// Helpers over the animation state machine component: playing a state, asking what plays and how far, clip
// lengths from the controller, and the length of a key frame in seconds. Every call works on layer
// defaultLayer; nothing changes the three defaults.
#include <cstdint>
#include <string>

namespace engine {
class Animator;
}

class AnimUtil {
public:
    static inline int32_t defaultLayer = 0;
    static inline int32_t defaultIdx = 0;
    static inline float defaultNormalizedTime = 0;

    // Plays the state named so from defaultNormalizedTime. Without an animator: nothing.
    static void PlayAnim(engine::Animator* animator, const std::string& animName);
    // Whether the clip at position defaultIdx among those the layer plays now has that name; false when the
    // layer plays fewer clips, or without an animator.
    static bool IsPlayingAnim(const engine::Animator* animator, const std::string& animName);
    // The normalised time of the layer's current state; 0 without an animator.
    static float GetCurAnimProgress(const engine::Animator* animator);

    // Seconds of a key frame: (1 / animRate) * keyFrame * 30 * 0.033333335, each step in single precision and
    // in that order, so that the result matches the animation data authored against it bit for bit.
    static float GetAnimTimeByAnimFrame(int32_t keyFrame, float animRate);

    // The length of the first clip named so in the animator's controller; 0 when the animator or its
    // controller is missing, the name is empty, or no clip has the name.
    static float GetClipLength(const engine::Animator* animator, const std::string& clipName);
};
