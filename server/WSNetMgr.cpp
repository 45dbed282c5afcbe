#include "server/WSNetMgr.h"

#include "framework/log/LogUtil.h"

bool WSNetMgr::Send(const Tavorin::BaseC2SJsonProto& msg) {
    if (sendRecorder)
        return sendRecorder(msg);
    LogUtil::LogFormat("[WSNetMgr]Can't Send Request: {0} ", msg.type);
    return false;
}
