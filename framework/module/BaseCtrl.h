#pragma once
// The base of the controllers. A controller is one object for the whole run, made by the module registry,
// which runs its constructor step (Create: Init) and then enters it under its class name (ctrlName).
//
// A controller declares what it listens to once, in DeclareListeners: each id with the member that hears it.
// AddListener and AddServerListener (at Init) add what it lists, RemoveListener and RemoveServerListener (at
// Dispose) remove the very same, so the two can never disagree. Server message types are the server steps'
// part of the list, every other id the local steps'. The id's type picks the dispatcher (ListenerTable.h):
//
//   void HeartBeatCtrl::DeclareListeners(Listeners& on) {
//       on.Id<&HeartBeatCtrl::OnLoginSucceed>(CtrlMsg::Login_Succeed);
//       on.Id<&HeartBeatCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect);
//       on.Server<&HeartBeatCtrl::OnHeartBeat>("S2C_heartbeat", ListenAs::Priority);
//   }
//
// OnInit and OnDispose do nothing unless a controller has something to set up or take down. A window's
// controller starts from HeldUICtrl (ui/window/HeldUICtrl.h).
#include <memory>
#include <string>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/module/ListenerTable.h"

class BaseCtrl {
public:
    using Listeners = ListenerTable<BaseCtrl>;

    virtual ~BaseCtrl() = default;
    BaseCtrl(const BaseCtrl&) = delete;
    BaseCtrl& operator=(const BaseCtrl&) = delete;

    // Constructs T and runs the step of the controller's construction: Init.
    template <typename T>
    static std::shared_ptr<T> Create() {
        auto ctrl = std::make_shared<T>();
        ctrl->Init();
        return ctrl;
    }

    // The name the registry entered the controller under; empty until the registry sets it after construction.
    std::string ctrlName;
    CtrlDispatcher* ctrlDispatcher = nullptr;
    ModelDispatcher* modelDispatcher = nullptr;
    // Null once the application is quitting, and without a running engine.
    WSNetDispatcher* wsNetDispatcher = nullptr;

    // Takes the dispatchers' instances.
    virtual void Assignment();
    // Assignment, AddListener, AddServerListener, OnInit.
    virtual void Init();
    // RemoveListener, RemoveServerListener, OnDispose.
    virtual void Dispose();
    virtual void OnInit() {}
    virtual void OnDispose() {}
    // Add or remove the declared listeners of the local dispatchers.
    virtual void AddListener();
    virtual void RemoveListener();
    // Add or remove the declared listeners of server messages.
    virtual void AddServerListener();
    virtual void RemoveServerListener();

protected:
    BaseCtrl() = default;

    // Lists every id the controller hears with its handler; walked by the four steps above.
    virtual void DeclareListeners(Listeners&) {}

private:
    void WalkListeners(Listeners::Step step, Listeners::Part part);
};
