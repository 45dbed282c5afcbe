#pragma once
// A pool of reusable objects of a default-constructible class. An element handed out belongs to its caller
// until the caller releases it; released elements wait on a stack, the last released on top, and come back
// exactly as they were released: the pool resets nothing but what the release callback resets.
//
// Elements are shared pointers so that identity is what the pool compares: an element that already waits is
// refused a second time (wherever it stands in the stack), so one element is never handed to two callers.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/log/LogUtil.h"

template <typename T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(Action actionOnNew, Action actionOnGet, Action actionOnRelease)
        : m_ActionOnNew(std::move(actionOnNew)),
          m_ActionOnGet(std::move(actionOnGet)),
          m_ActionOnRelease(std::move(actionOnRelease)) {}

    int CountAll() const { return m_CountAll; }
    int CountInactive() const { return static_cast<int>(m_Stack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    // The most recently released element, or a new one. Never empty.
    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (!m_Stack.empty()) {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
        } else {
            element = std::make_shared<T>();
            ++m_CountAll;
            if (m_ActionOnNew)
                m_ActionOnNew(*element);
        }
        if (m_ActionOnGet)
            m_ActionOnGet(*element);
        return element;
    }

    // Gives the element back. An element that already waits in the pool is refused with an error, so that
    // it cannot be handed out twice; an empty pointer is nothing to give back and is ignored.
    void Release(std::shared_ptr<T> element) {
        if (!element)
            return;
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            LogUtil::LogError("[ObjectPool]error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease(*element);
        m_Stack.push_back(std::move(element));
    }

    // Forgets every waiting element; CountAll stays.
    void Clear() { m_Stack.clear(); }

    // Empties the stack and drops the callbacks; the pool is not used afterwards.
    void Dispose() {
        m_Stack.clear();
        m_Stack.shrink_to_fit();
        m_ActionOnNew = nullptr;
        m_ActionOnGet = nullptr;
        m_ActionOnRelease = nullptr;
    }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnNew;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int m_CountAll = 0;
};
