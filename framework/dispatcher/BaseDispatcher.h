#pragma once
// The synchronous singleton dispatcher of one id space: Dispatch delivers the message to the key's priority,
// normal and once listeners on the caller's thread before it returns. Main thread only; nothing is locked.
//
// T is the concrete dispatcher, Msg the key (a message id of the space, or a preference name), Param the
// payload every listener receives.
#include <memory>

#include "framework/dispatcher/DispatchTables.h"

template <typename T, typename Msg, typename Param>
class BaseDispatcher : public DispatchTables<Msg, Param>,
                       public std::enable_shared_from_this<BaseDispatcher<T, Msg, Param>> {
public:
    virtual ~BaseDispatcher() = default;

    // Made on first use with empty tables.
    static T& Instance() {
        if (!m_instance)
            m_instance = std::make_shared<T>();
        return *m_instance;
    }

    // The delivery holds its dispatcher to its end, so listeners may dispose it (and its successors) meanwhile.
    void Dispatch(const Msg& msgId, const Param& param = Param()) {
        const auto self = this->weak_from_this().lock();
        this->Deliver(msgId, param);
    }

    // Empties the tables; the instance stays and can be used again.
    void Clear() { this->ClearTables(); }

    // Forgets the instance, so that the next Instance() makes a new, empty dispatcher, and empties the tables.
    // A delivery in progress keeps its own dispatcher alive however often it is disposed; besides, the last
    // disposed one is kept until its successor is disposed as well, for callers still holding a reference.
    virtual void Dispose() {
        if (m_instance.get() == static_cast<T*>(this))
            m_disposed = std::move(m_instance);
        this->ClearTables();
    }

protected:
    BaseDispatcher() = default;

    static inline std::shared_ptr<T> m_instance;

private:
    static inline std::shared_ptr<T> m_disposed;
};
