#pragma once
// A manager that is an engine component, placed under "[Manager]" within "[EngineSingleton]". Its Dispose step is
// the component singleton's Dispose.
#include <string>

#include "framework/mgr/IMgr.h"
#include "framework/mgr/SingletonMono.h"

template <typename T>
class BaseMonoMgr : public SingletonMono<T>, public IMgr {
public:
    std::string ParentRootName() const override { return "[Manager]"; }

    void Init() override {}
    void StartUp() override {}
    void DisposeBefore() override {}
    void Dispose() override { SingletonMono<T>::Dispose(); }
};
