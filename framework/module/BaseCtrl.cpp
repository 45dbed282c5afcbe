/*
 * Sets up and takes down a controller's listeners by walking its single declaration list in
 * different modes.
 */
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
    // The dispatcher pointers are null until this runs, so it comes first; OnInit comes last and
    // finds the listeners already added.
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

void BaseCtrl::AddListener() {
    WalkListeners(Listeners::Step::Add, Listeners::Part::Local);
}

void BaseCtrl::RemoveListener() {
    WalkListeners(Listeners::Step::Remove, Listeners::Part::Local);
}

void BaseCtrl::AddServerListener() {
    WalkListeners(Listeners::Step::Add, Listeners::Part::Server);
}

void BaseCtrl::RemoveServerListener() {
    WalkListeners(Listeners::Step::Remove, Listeners::Part::Server);
}

// The table carries the mode: the same declarations add or remove, for local or server ids,
// depending on the step and part given here.
void BaseCtrl::WalkListeners(Listeners::Step step, Listeners::Part part) {
    Listeners on(this, step, part);
    DeclareListeners(on);
}
