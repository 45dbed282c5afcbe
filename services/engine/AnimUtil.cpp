/*
 * Reads and drives an animator through the three shared defaults, which pick the layer, the clip
 * position and the start time. The calls that take an animator check first that it is alive and
 * then fall back to doing nothing, false or 0. The frame-to-seconds conversion is plain arithmetic
 * and touches neither an animator nor the defaults.
 */
#include "services/engine/AnimUtil.h"

#include "platform/engine/Animator.h"

void AnimUtil::PlayAnim(engine::Animator* animator, const std::string& animName) {
    if (!engine::IsAlive(animator))
        return;
    animator->Play(animName, defaultLayer, defaultNormalizedTime);
}

bool AnimUtil::IsPlayingAnim(const engine::Animator* animator, const std::string& animName) {
    // A negative index is turned away here, before the conversion to size_t below would make it a
    // huge number.
    if (!engine::IsAlive(animator) || defaultIdx < 0)
        return false;
    const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(defaultLayer);
    if (static_cast<size_t>(defaultIdx) >= clips.size())
        return false;
    const auto& clip = clips[static_cast<size_t>(defaultIdx)].clip;
    return clip && clip->name == animName;
}

float AnimUtil::GetCurAnimProgress(const engine::Animator* animator) {
    if (!engine::IsAlive(animator))
        return 0;
    return animator->GetCurrentAnimatorStateInfo(defaultLayer).normalizedTime;
}

// animRate is a divisor and must not be 0. Key frame 15 at rate 30 gives about 0.5 s: 1/30 * 15 =
// 0.5, * 30 = 15, * 0.033333335 = 0.5.
float AnimUtil::GetAnimTimeByAnimFrame(int32_t keyFrame, float animRate) {
    float seconds = 1.0f / animRate;
    seconds *= static_cast<float>(keyFrame);
    seconds *= 30.0f;
    seconds *= 0.033333335f;
    return seconds;
}

float AnimUtil::GetClipLength(const engine::Animator* animator, const std::string& clipName) {
    if (!engine::IsAlive(animator) || !animator->runtimeAnimatorController || clipName.empty())
        return 0;
    const auto clip = animator->runtimeAnimatorController->FindClip(clipName);
    return clip ? clip->length : 0.0f;
}
