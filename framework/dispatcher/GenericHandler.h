#pragma once
// One handler of BaseGenericDispatcher: a runtime::Delegate<void(Args...)> of any argument list, together
// with that argument list, so that a dispatch can check the handler's shape before calling it. Copies share
// the delegate and allocate nothing.
#include <memory>
#include <typeinfo>

#include "platform/runtime/Delegate.h"

class GenericHandler {
public:
    GenericHandler() = default;

    template <typename... Args>
    static GenericHandler From(const runtime::Delegate<void(Args...)>& handler) {
        GenericHandler h;
        h.m_shape = &typeid(void(Args...));
        h.m_delegate = std::make_shared<const runtime::Delegate<void(Args...)>>(handler);
        h.m_equals = [](const void* a, const void* b) {
            return *static_cast<const runtime::Delegate<void(Args...)>*>(a) ==
                   *static_cast<const runtime::Delegate<void(Args...)>*>(b);
        };
        return h;
    }

    // The delegate, when the handler takes exactly Args...; otherwise nothing.
    template <typename... Args>
    const runtime::Delegate<void(Args...)>* As() const {
        if (!m_shape || *m_shape != typeid(void(Args...)))
            return nullptr;
        return static_cast<const runtime::Delegate<void(Args...)>*>(m_delegate.get());
    }

    // The handler's argument list, as the type void(Args...).
    const std::type_info* Shape() const { return m_shape; }

    bool operator==(const GenericHandler& other) const {
        if (!m_shape || !other.m_shape)
            return m_shape == other.m_shape;
        return *m_shape == *other.m_shape && m_equals(m_delegate.get(), other.m_delegate.get());
    }

private:
    const std::type_info* m_shape = nullptr;
    std::shared_ptr<const void> m_delegate;
    bool (*m_equals)(const void*, const void*) = nullptr;
};
