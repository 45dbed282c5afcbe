#pragma once
// A plain single instance, created on first use. Dispose empties the slot so that the next Instance()
// builds a fresh one.
//
// The disposed instance is kept alive until the one after it is disposed too: Dispose is usually called on
// the instance itself, often from a derived Dispose that goes on using its members afterwards, and callers
// may still hold a reference taken before the disposal.
#include <memory>

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!m_instance)
            m_instance = std::make_shared<T>();
        return *m_instance;
    }

    static bool HasInstance() { return m_instance != nullptr; }

    virtual void Dispose() {
        if (m_instance.get() == static_cast<T*>(this))
            m_disposed = std::move(m_instance);
    }

protected:
    Singleton() = default;

    static inline std::shared_ptr<T> m_instance;

private:
    static inline std::shared_ptr<T> m_disposed;
};
