#pragma once
// Helpers over animation timing: the layer, clip position and start time that animation calls use, and the
// length of a key frame in seconds.
#include <cstdint>

class AnimUtil {
public:
    static inline int32_t defaultLayer = 0;
    static inline int32_t defaultIdx = 0;
    static inline float defaultNormalizedTime = 0;

    // Seconds of a key frame: (1 / animRate) * keyFrame * 30 * 0.033333335, each step in single precision and
    // in that order, so that the result matches the animation data authored against it bit for bit.
    static float GetAnimTimeByAnimFrame(int32_t keyFrame, float animRate);
};
