/*
 * Shutting the manager down runs one pass over the shared dispatchers, dropping their listeners
 * while leaving the instances in place.
 */
#include "framework/dispatcher/DispatcherMgr.h"

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/GamePlayDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/reddot/RedDotDispatcher.h"
#include "server/net/WSNetDispatcher.h"

void DispatcherMgr::ClearAllDispatcher() {
    AppDispatcher::Instance().Clear();
    // Messages still queued here go too, and later posts are dropped until a listener is added
    // again.
    if (ChannelDispatcher* channel = ChannelDispatcher::Instance())
        channel->Clear();
    CtrlDispatcher::Instance().Clear();
    GamePlayDispatcher::Instance().Clear();
    if (MainThreadDispatcher* mainThread = MainThreadDispatcher::Instance())
        mainThread->Clear();
    ModelDispatcher::Instance().Clear();
    RedDotDispatcher::Instance().Clear();
    UICtrlDispatcher::Instance().Clear();
    // Tested first so that clearing does not ask for an instance when none exists, unlike
    // AppDispatcher above.
    if (WSNetDispatcher::HasInstance())
        WSNetDispatcher::Instance()->Clear();
}

void DispatcherMgr::Dispose() {
    BaseMgr<DispatcherMgr>::Dispose();
    // Uses no member of this object, so it does not rely on state the base call may reset.
    ClearAllDispatcher();
}
