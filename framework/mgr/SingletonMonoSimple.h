#pragma once
// A component single instance that creates nothing: the component is placed by hand, registers itself when it
// wakes and unregisters when it is destroyed.
#include "platform/engine/Behaviour.h"

template <typename T>
class SingletonMonoSimple : public engine::Behaviour {
public:
    static T* Instance() { return m_instance; }

    void Awake() override { m_instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (m_instance == this)
            m_instance = nullptr;
    }

protected:
    static inline T* m_instance = nullptr;
};
