#include "server/proto/BaseJsonProto.h"

#include "server/WSNetMgr.h"

namespace Tavorin {

bool SendProto(const BaseC2SJsonProto& msg) {
    return WSNetMgr::Instance().Send(msg);
}

}  // namespace Tavorin
