#pragma once
// The connection manager's sending side, as far as the program uses it so far. There is no connection yet:
// Send logs and reports false, as it does whenever no logged-in connection exists, and nothing is queued.
// Tests put a recorder in sendRecorder, which then answers for every send.
#include <functional>

#include "framework/mgr/BaseMgr.h"
#include "server/preferences/JsonProtoBases.h"

class WSNetMgr : public BaseMgr<WSNetMgr> {
public:
    using SendRecorder = std::function<bool(const Tavorin::BaseC2SJsonProto&)>;

    bool Send(const Tavorin::BaseC2SJsonProto& msg);

    SendRecorder sendRecorder;
};
