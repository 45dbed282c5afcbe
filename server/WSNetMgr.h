#pragma once
// The game-server connection manager, so far only its connection state: the configuration loader sets
// ConfigParseError when the tables cannot be read. Connecting, sending and the message registries join it with
// the connection itself.
#include "framework/mgr/BaseMgr.h"
#include "server/WSNetState.h"

class WSNetMgr : public BaseMgr<WSNetMgr> {
public:
    WSNetState state() const { return m_state; }
    void Setstate(WSNetState value) { m_state = value; }

private:
    WSNetState m_state = WSNetState::None;
};
