#pragma once
// A singleton dispatcher of typed handlers with zero to four arguments, keyed by an int id. The handlers of
// one id may take different argument lists; each dispatch names the argument types through its arguments
// (Dispatch(id, 1, std::string("a")) calls handlers of void(int, std::string)), and a handler of another
// shape is an invalid cast.
//
// A lone handler is called directly: a wrong shape or its exception reaches the caller. Two or more are
// called from a pooled copy of the list, each shape check and call guarded and any failure logged.
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/dispatcher/GenericHandler.h"
#include "framework/log/LogUtil.h"
#include "framework/pool/ListPool.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Exceptions.h"

template <typename T>
class BaseGenericDispatcher {
public:
    using HandlerList = std::vector<GenericHandler>;

    virtual ~BaseGenericDispatcher() = default;

    static T& Instance() {
        if (!m_instance)
            m_instance = std::make_shared<T>();
        return *m_instance;
    }

    // Appends the handler to the id's list; no duplicate check.
    template <typename... Args>
    void AddListener(int msgId, const runtime::Delegate<void(Args...)>& handler) {
        static_assert(sizeof...(Args) <= 4, "handlers take at most four arguments");
        AddListener(msgId, GenericHandler::From(handler));
    }
    void AddListener(int msgId, const GenericHandler& handler) {
        auto it = listeners.find(msgId);
        if (it == listeners.end())
            it = listeners.emplace(msgId, ListPool<GenericHandler>::Get()).first;
        it->second->push_back(handler);
    }

    // Removes the first equal entry; an emptied list goes back to the pool and the id leaves the table.
    template <typename... Args>
    void RemoveListener(int msgId, const runtime::Delegate<void(Args...)>& handler) {
        RemoveFirst(msgId, [&handler](const GenericHandler& h) {
            const auto* d = h.template As<Args...>();
            return d && *d == handler;
        });
    }
    void RemoveListener(int msgId, const GenericHandler& handler) {
        RemoveFirst(msgId, [&handler](const GenericHandler& h) { return h == handler; });
    }

    template <typename... Args>
    void Dispatch(int msgId, Args... args) {
        static_assert(sizeof...(Args) <= 4, "handlers take at most four arguments");
        auto it = listeners.find(msgId);
        if (it == listeners.end())
            return;
        const HandlerList& list = *it->second;
        if (list.size() == 1) {
            const GenericHandler handler = list.front();
            Call(handler, args...);
            return;
        }
        auto copy = ListPool<GenericHandler>::Get();
        copy->assign(list.begin(), list.end());
        for (const GenericHandler& handler : *copy) {
            try {
                Call(handler, args...);
            } catch (const std::exception& e) {
                LogError(e);
            }
        }
        ListPool<GenericHandler>::Release(std::move(copy));
    }

    // The id's list, or nothing.
    const HandlerList* GetDelegates(int msgId) const {
        auto it = listeners.find(msgId);
        return it == listeners.end() ? nullptr : it->second.get();
    }

    static void LogError(const std::exception& e) { LogUtil::LogError(e); }

    // Forgets the instance and empties the table. As with the other dispatchers, the disposed one stays alive
    // until its successor is disposed too.
    virtual void Dispose() {
        if (m_instance.get() == static_cast<T*>(this))
            m_disposed = std::move(m_instance);
        listeners.clear();
    }

protected:
    BaseGenericDispatcher() = default;

    std::unordered_map<int, std::shared_ptr<HandlerList>> listeners;

    static inline std::shared_ptr<T> m_instance;

private:
    template <typename Match>
    void RemoveFirst(int msgId, Match match) {
        auto it = listeners.find(msgId);
        if (it == listeners.end())
            return;
        HandlerList& list = *it->second;
        for (auto entry = list.begin(); entry != list.end(); ++entry) {
            if (match(*entry)) {
                list.erase(entry);
                break;
            }
        }
        if (!list.empty())
            return;
        auto emptied = std::move(it->second);
        listeners.erase(it);
        ListPool<GenericHandler>::Release(std::move(emptied));
    }

    template <typename... Args>
    static void Call(const GenericHandler& handler, Args&... args) {
        const auto* d = handler.template As<Args...>();
        if (!d)
            throw runtime::InvalidCastException("Specified cast is not valid.");
        (*d)(args...);
    }

    static inline std::shared_ptr<T> m_disposed;
};
