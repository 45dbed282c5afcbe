#include "server/config/statics/VOStaticUtil.h"

#include "services/serialize/SerializeUtil.h"

std::string VOStaticUtil::ValueText(const Json& staticValue) {
    if (staticValue.is_string())
        return staticValue.get<std::string>();
    return SerializeUtil::Write(staticValue, false);
}
