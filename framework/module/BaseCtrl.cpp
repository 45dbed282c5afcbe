#include "framework/module/BaseCtrl.h"

#include "platform/engine/Engine.h"
#include "server/net/WSNetDispatcher.h"

void BaseCtrl::Assignment() {
    ctrlDispatcher = &CtrlDispatcher::Instance();
    modelDispatcher = &ModelDispatcher::Instance();
    // The server-message dispatcher is an engine component: there is none without a running engine.
    wsNetDispatcher = engine::Engine::Current() ? WSNetDispatcher::Instance() : nullptr;
}

void BaseCtrl::Init() {
    Assignment();
    AddListener();
    AddServerListener();
    OnInit();
}

void BaseCtrl::Dispose() {
    RemoveListener();
    RemoveServerListener();
    OnDispose();
}
