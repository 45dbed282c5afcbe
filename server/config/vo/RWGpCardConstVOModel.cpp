#include "server/config/vo/RWGpCardConstVOModel.h"

#include "server/config/statics/RWGpCardConstVOStatic.h"
#include "server/config/statics/VOStaticUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "services/text/StringExtend.h"

void RWGpCardConstVOModel::InitVOStatic() {
    using Key = RWGpCardConstVOStaticKey;
    using Static = RWGpCardConstVOStatic;
    Static::maxReward = StringExtend::ToFloat(VOStaticUtil::RowText(*this, Key::maxReward));
    Static::dayLimitRewardCount = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::dayLimitRewardCount));
    Static::rewardRange = SerializeUtil::ToObject<std::vector<float>>(VOStaticUtil::RowText(*this, Key::rewardRange));
    Static::rewardCD = StringExtend::ToFloat(VOStaticUtil::RowText(*this, Key::rewardCD));
}
