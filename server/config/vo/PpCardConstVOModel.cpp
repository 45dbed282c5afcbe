#include "server/config/vo/PpCardConstVOModel.h"

#include "server/config/statics/PpCardConstVOStatic.h"
#include "server/config/statics/VOStaticUtil.h"
#include "services/serialize/SerializeUtil.h"

void PpCardConstVOModel::InitVOStatic() {
    using Key = PpCardConstVOStaticKey;
    PpCardConstVOStatic::propUseCountRate = SerializeUtil::ToObject<runtime::OrderedMap<std::string, float>>(
        VOStaticUtil::RowText(*this, Key::propUseCountRate));
}
