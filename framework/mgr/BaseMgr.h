#pragma once
// A plain manager: a single instance created on first use, whose New step runs right after it is stored.
// Dispose empties the slot, so a later Instance() builds a new manager (this is how a restart rebuilds
// every manager). As with Singleton<T>, the disposed manager stays alive until its successor is disposed.
#include <memory>

#include "framework/mgr/IMgr.h"

template <typename T>
class BaseMgr : public IMgr {
public:
    ~BaseMgr() override = default;

    static T& Instance() {
        if (!m_instance) {
            m_instance = std::make_shared<T>();
            m_instance->New();
        }
        return *m_instance;
    }

    static bool HasInstance() { return m_instance != nullptr; }

    virtual void New() {}
    void Init() override {}
    void StartUp() override {}
    void DisposeBefore() override {}
    void Dispose() override {
        if (m_instance.get() == static_cast<T*>(this))
            m_disposed = std::move(m_instance);
    }

protected:
    BaseMgr() = default;

    static inline std::shared_ptr<T> m_instance;

private:
    static inline std::shared_ptr<T> m_disposed;
};
