#pragma once
// The base of pooled wrappers of engine objects: New runs OnNew, Dispose OnDispose, Get sets IsActive and runs
// OnGet, Release clears IsActive and runs OnRelease. The hooks do nothing; derived classes override them.
#include "framework/pool/IReusable.h"
#include "platform/engine/GameObject.h"

class ReusbleUObject : public IReusable {
public:
    engine::Ref<engine::GameObject> gameObject;
    bool IsActive = false;

    void New() override { OnNew(); }
    void Dispose() override { OnDispose(); }
    void Get() override {
        IsActive = true;
        OnGet();
    }
    void Release() override {
        IsActive = false;
        OnRelease();
    }

    virtual void OnNew() {}
    virtual void OnDispose() {}
    virtual void OnGet() {}
    virtual void OnRelease() {}
};
