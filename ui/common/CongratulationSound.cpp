#include "ui/common/CongratulationSound.h"

#include "framework/log/LogUtil.h"

void CongratulationSound::Play(const std::string& name) {
    // No audio manager in the program yet: the request is logged so the sound can be checked.
    LogUtil::Log("[CongratulationSound]" + name);
}
