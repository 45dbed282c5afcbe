#pragma once
// The framework's simpler sub-controller of a component. Made in two phases by New<C>(com): constructed, then
// the component is stored and taken as T (none when it is of another class), then Init (AddListener) runs.
#include <any>
#include <memory>

#include "platform/toolkit/GComponent.h"

template <typename T>
class BaseGCtrl {
public:
    virtual ~BaseGCtrl() = default;

    template <typename C>
    static std::shared_ptr<C> New(toolkit::GComponent* gComponent) {
        auto ctrl = std::make_shared<C>();
        ctrl->gComponent = gComponent;
        ctrl->ui = dynamic_cast<T*>(gComponent);
        ctrl->Init();
        return ctrl;
    }

    toolkit::GComponent* gComponent = nullptr;
    T* ui = nullptr;
    std::any data;

    virtual void Init() { AddListener(); }
    virtual void Dispose() { RemoveListener(); }
    virtual void SetData(const std::any& _data) {
        data = _data;
        OnRefreshUI();
    }
    virtual void OnRefreshUI() {}
    virtual void AddListener() {}
    virtual void RemoveListener() {}

protected:
    BaseGCtrl() = default;
};
