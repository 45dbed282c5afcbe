/*
 * Parses a server message's kept raw text afresh on each query to see whether a value was sent,
 * and passes client messages to the connection manager.
 */
#include "server/proto/BaseJsonProto.h"

#include "server/WSNetMgr.h"
#include "services/serialize/SerializeUtil.h"

namespace Tavorin {

bool BaseS2CJsonProto::HasValueAt(std::initializer_list<std::string_view> path) const {
    Json document;
    try {
        document = SerializeUtil::Parse(mJson);
    } catch (const std::exception&) {
        // Text that cannot be parsed counts as holding no value.
        return false;
    }
    const Json* value = SerializeUtil::Find(document, path);
    return value != nullptr && !value->is_null();
}

bool SendProto(const BaseC2SJsonProto& msg) {
    return WSNetMgr::Instance().Send(msg);
}

}  // namespace Tavorin
