#include "framework/module/BaseCtrl.h"

void BaseCtrl::Assignment() {
    ctrlDispatcher = &CtrlDispatcher::Instance();
    modelDispatcher = &ModelDispatcher::Instance();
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
