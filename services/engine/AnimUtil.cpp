#include "services/engine/AnimUtil.h"

float AnimUtil::GetAnimTimeByAnimFrame(int32_t keyFrame, float animRate) {
    float seconds = 1.0f / animRate;
    seconds *= static_cast<float>(keyFrame);
    seconds *= 30.0f;
    seconds *= 0.033333335f;
    return seconds;
}
