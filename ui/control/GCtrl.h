#pragma once
// A small controller of one component inside a window or a list item, with its own listeners and data. Made
// in two phases by New<C>(com): the object is constructed, then the component is taken as T (none when it is
// of another class), the dispatchers are taken, and OnBind and InitUI run. It has no disposal step: a subclass
// that adds listeners removes them itself.
#include <any>
#include <memory>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/GComponent.h"
#include "server/net/WSNetDispatcher.h"

template <typename T>
class GCtrl {
public:
    virtual ~GCtrl() = default;

    template <typename C>
    static std::shared_ptr<C> New(toolkit::GComponent* com) {
        auto ctrl = std::make_shared<C>();
        ctrl->Construct(com);
        return ctrl;
    }

    T* ui = nullptr;
    UICtrlDispatcher* uiCtrlDispatcher = nullptr;
    CtrlDispatcher* ctrlDispatcher = nullptr;
    // The server message dispatcher; none while no engine runs.
    WSNetDispatcher* wsNetDispatcher = nullptr;
    std::any mData;

    virtual void AddListener() {}
    virtual void RemoveListener() {}
    virtual void OnBind() {}
    virtual void InitUI() {
        AddListener();
        AddServerListener();
    }
    virtual void AddServerListener() {}
    virtual void SetData(const std::any& _data) {
        mData = _data;
        OnFreshView();
    }
    virtual void OnFreshView() {}

protected:
    GCtrl() = default;

private:
    void Construct(toolkit::GComponent* com) {
        ui = dynamic_cast<T*>(com);
        uiCtrlDispatcher = &UICtrlDispatcher::Instance();
        ctrlDispatcher = &CtrlDispatcher::Instance();
        wsNetDispatcher = engine::Engine::Current() ? WSNetDispatcher::Instance() : nullptr;
        OnBind();
        InitUI();
    }
};
