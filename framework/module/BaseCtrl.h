#pragma once
// The base of the controllers. A controller is one object for the whole run, made by the module registry,
// which runs its constructor step (Create: Init) and then enters it under its class name (ctrlName). It adds
// its listeners to the local dispatchers in AddListener and to the server message dispatcher in
// AddServerListener, and removes exactly those in RemoveListener and RemoveServerListener.
#include <memory>
#include <string>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"

class WSNetDispatcher;

class BaseCtrl {
public:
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
    virtual void OnInit() = 0;
    virtual void OnDispose() = 0;
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;
    virtual void AddServerListener() = 0;
    virtual void RemoveServerListener() = 0;

protected:
    BaseCtrl() = default;
};
