#pragma once
// The three listener tables of a dispatcher (priority, normal, once) and the delivery of one message to them.
// Shared by the synchronous dispatchers and the main-thread dispatchers, which deliver by the same rules.
//
// A key stands in a table only while its list holds a listener. Lists come from ListPool when a key enters a
// table and go back to it when the key leaves; the copy a delivery runs over is a pooled list too, so once the
// pool is warm a dispatch allocates nothing.
//
// Lock guards the tables' keys (not the lists' contents) for dispatchers whose posters test from other
// threads whether a key has listeners; the tables are only ever changed on one thread.
#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/log/LogUtil.h"
#include "framework/pool/ListPool.h"
#include "platform/runtime/Delegate.h"

// The lock of dispatchers that are used from one thread only.
struct NoLock {
    void lock() {}
    void unlock() {}
};

template <typename Msg, typename Param, typename Lock = NoLock>
class DispatchTables {
public:
    using Key = Msg;
    // A listener: a handler bound to its owner; two are equal when owner and handler are the same.
    using OnEvent = runtime::Delegate<void(const Param&)>;
    using ListenerList = std::vector<OnEvent>;
    using Table = std::unordered_map<Msg, std::shared_ptr<ListenerList>>;

    DispatchTables() = default;
    DispatchTables(const DispatchTables&) = delete;
    DispatchTables& operator=(const DispatchTables&) = delete;

    void AddPriorityListener(const Msg& msgId, const OnEvent& listener) { Add(m_msgPriorityDic, msgId, listener); }
    void AddListener(const Msg& msgId, const OnEvent& listener) { Add(m_msgDic, msgId, listener); }
    void AddOnceListener(const Msg& msgId, const OnEvent& listener) { Add(m_msgOnceDic, msgId, listener); }

    void RemovePriorityListener(const Msg& msgId, const OnEvent& listener) {
        Remove(m_msgPriorityDic, msgId, listener);
    }
    void RemoveListener(const Msg& msgId, const OnEvent& listener) { Remove(m_msgDic, msgId, listener); }
    void RemoveOnceListener(const Msg& msgId, const OnEvent& listener) { Remove(m_msgOnceDic, msgId, listener); }

    // The entries of the three tables, all of them or those bound to one owner. Main thread only.
    size_t ListenerCount() const {
        return Count([](const OnEvent&) { return true; });
    }
    size_t ListenerCountOf(const void* owner) const {
        return Count([owner](const OnEvent& listener) { return listener.Owner() == owner; });
    }

protected:
    // Priority list, normal list, once list, then the once list (with whatever it holds by then) is dropped.
    // Each table is looked up when its turn comes, so a listener added for this key to a later table by an
    // earlier listener is called in this same delivery.
    //
    // A once-listener is spent before it is called: the key's once list leaves the table before its first
    // listener runs, so a delivery of the same key from inside any listener (nested, or through another key)
    // finds no once-listener to call again, and the outer delivery calls each of its own exactly once.
    void Deliver(const Msg& msgId, const Param& param) {
        DeliverList(m_msgPriorityDic, msgId, param);
        DeliverList(m_msgDic, msgId, param);
        std::shared_ptr<ListenerList> onceList = Take(m_msgOnceDic, msgId);
        if (!onceList)
            return;
        struct GiveBack {
            std::shared_ptr<ListenerList>& list;
            ~GiveBack() { ListPool<OnEvent>::Release(std::move(list)); }
        } giveBack{onceList};
        CallList(*onceList, param);
        // Once-listeners added for the key while its once list ran are dropped with it.
        if (std::shared_ptr<ListenerList> late = Take(m_msgOnceDic, msgId))
            ListPool<OnEvent>::Release(std::move(late));
    }

    // Whether any table holds the key. From another thread, only while holding m_lock.
    bool HoldsKey(const Msg& msgId) const {
        return m_msgPriorityDic.contains(msgId) || m_msgDic.contains(msgId) || m_msgOnceDic.contains(msgId);
    }

    // Empties the three tables; the lists are dropped, not given back to the pool.
    void ClearTables() {
        Table priority, normal, once;
        {
            std::lock_guard<Lock> guard(m_lock);
            priority.swap(m_msgPriorityDic);
            normal.swap(m_msgDic);
            once.swap(m_msgOnceDic);
        }
    }

    Table m_msgPriorityDic;
    Table m_msgDic;
    Table m_msgOnceDic;
    [[no_unique_address]] Lock m_lock;

private:
    template <typename Match>
    size_t Count(Match match) const {
        size_t count = 0;
        for (const Table* table : {&m_msgPriorityDic, &m_msgDic, &m_msgOnceDic}) {
            for (const auto& [msgId, list] : *table)
                count += static_cast<size_t>(std::count_if(list->begin(), list->end(), match));
        }
        return count;
    }

    void Add(Table& table, const Msg& msgId, const OnEvent& listener) {
        auto it = table.find(msgId);
        if (it != table.end()) {
            it->second->push_back(listener);
            return;
        }
        auto list = ListPool<OnEvent>::Get();
        list->push_back(listener);
        std::lock_guard<Lock> guard(m_lock);
        table.emplace(msgId, std::move(list));
    }

    void Remove(Table& table, const Msg& msgId, const OnEvent& listener) {
        auto it = table.find(msgId);
        if (it == table.end())
            return;
        ListenerList& list = *it->second;
        auto entry = std::find(list.begin(), list.end(), listener);
        if (entry != list.end())
            list.erase(entry);
        if (!list.empty())
            return;
        std::shared_ptr<ListenerList> emptied;
        {
            std::lock_guard<Lock> guard(m_lock);
            emptied = std::move(it->second);
            table.erase(it);
        }
        ListPool<OnEvent>::Release(std::move(emptied));
    }

    // The key's list, taken out of the table; null when the table does not hold the key.
    std::shared_ptr<ListenerList> Take(Table& table, const Msg& msgId) {
        std::lock_guard<Lock> guard(m_lock);
        auto it = table.find(msgId);
        if (it == table.end())
            return nullptr;
        std::shared_ptr<ListenerList> list = std::move(it->second);
        table.erase(it);
        return list;
    }

    static void DeliverList(const Table& table, const Msg& msgId, const Param& param) {
        auto it = table.find(msgId);
        if (it == table.end())
            return;
        CallList(*it->second, param);
    }

    // A lone listener is called directly and unguarded: its exception reaches the poster. It is called
    // through a copy of itself, so that it may remove itself (and with that free its list) while it runs.
    // Two or more are called from a pooled copy of the list, each guarded, so that changes to the list during
    // the delivery do not disturb it and one listener's exception does not keep the others from running.
    static void CallList(const ListenerList& list, const Param& param) {
        if (list.size() == 1) {
            const OnEvent listener = list.front();
            listener(param);
            return;
        }
        auto copy = ListPool<OnEvent>::Get();
        copy->assign(list.begin(), list.end());
        for (const OnEvent& listener : *copy) {
            try {
                listener(param);
            } catch (const std::exception& e) {
                LogUtil::LogError(e);
            }
        }
        ListPool<OnEvent>::Release(std::move(copy));
    }
};
