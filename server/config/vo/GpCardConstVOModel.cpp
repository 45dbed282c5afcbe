#include "server/config/vo/GpCardConstVOModel.h"

#include "server/config/statics/GpCardConstVOStatic.h"
#include "server/config/statics/VOStaticUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "services/text/StringExtend.h"

void GpCardConstVOModel::InitVOStatic() {
    using Key = GpCardConstVOStaticKey;
    using Static = GpCardConstVOStatic;
    Static::GpCardTableName = VOStaticUtil::RowText(*this, Key::GpCardTableName);
    Static::GpCardMaxReward = StringExtend::ToFloat(VOStaticUtil::RowText(*this, Key::GpCardMaxReward));
    Static::gpCard1DailyLimit = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::gpCard1DailyLimit));
    Static::revivalLimit = StringExtend::ToInt(VOStaticUtil::RowText(*this, Key::revivalLimit));
    Static::propLimit = SerializeUtil::ToObject<std::vector<int32_t>>(VOStaticUtil::RowText(*this, Key::propLimit));
}
