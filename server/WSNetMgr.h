#pragma once
// The game-server connection manager, so far its connection state and its sending side. There is no connection
// yet: the configuration loader sets ConfigParseError when the tables cannot be read, and Send logs and reports
// false, as it does whenever no logged-in connection exists, and nothing is queued. Tests put a recorder in
// sendRecorder, which then answers for every send. Connecting and the message registries join it with the
// connection itself.
#include <functional>

#include "framework/mgr/BaseMgr.h"
#include "server/WSNetState.h"
#include "server/proto/BaseJsonProto.h"

class WSNetMgr : public BaseMgr<WSNetMgr> {
public:
    using SendRecorder = std::function<bool(const Tavorin::BaseC2SJsonProto&)>;

    WSNetState state() const { return m_state; }
    void Setstate(WSNetState value) { m_state = value; }

    bool Send(const Tavorin::BaseC2SJsonProto& msg);

    SendRecorder sendRecorder;

private:
    WSNetState m_state = WSNetState::None;
};
