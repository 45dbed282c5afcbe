#pragma once
// Empties every dispatcher at shut-down. The dispatchers are cleared, not disposed: they stay usable.
#include "framework/mgr/BaseMgr.h"

class DispatcherMgr : public BaseMgr<DispatcherMgr> {
public:
    // Clears AppDispatcher, ChannelDispatcher, CtrlDispatcher, GamePlayDispatcher, MainThreadDispatcher,
    // ModelDispatcher, RedDotDispatcher (its listeners only) and UICtrlDispatcher, in this order, each through its
    // instance accessor (so one never used is created here, empty). A queued dispatcher that no longer exists because
    // the application is quitting is skipped. The preference dispatchers are not cleared.
    void ClearAllDispatcher();
    void Dispose() override;
};
