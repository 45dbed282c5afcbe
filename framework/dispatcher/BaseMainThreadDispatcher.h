#pragma once
// A dispatcher whose posts wait for its next frame step on the main thread. Dispatch may come from any thread:
// it tests for listeners and queues the message under the lock. The frame step then delivers the queue in
// posting order, by the rules of the synchronous dispatchers, until it is empty; messages posted meanwhile
// (by listeners or by other threads) are delivered in the same step.
//
// The lock guards the queue and the tables' keys only, and is never held while a listener runs, so a listener
// may post again. Listeners are added and removed on the main thread.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/DispatchTables.h"
#include "framework/mgr/SingletonMono.h"

template <typename T, typename Msg, typename Param>
class BaseMainThreadDispatcher : public SingletonMono<T>, public DispatchTables<Msg, Param, std::mutex> {
public:
    struct MainThreadMsgClass {
        Msg currMsgId{};
        Param currParam{};
    };

    std::string ParentRootName() const override { return "[Dispatcher]"; }

    // Queues the message, or drops it when no listener waits for the id at this moment.
    void Dispatch(const Msg& msgId, const Param& param = Param()) {
        std::lock_guard<std::mutex> guard(this->m_lock);
        if (!this->HoldsKey(msgId))
            return;
        m_msgQueue.push_back(MainThreadMsgClass{msgId, param});
    }

    // Delivers now, on the calling thread.
    void AutoDispatch(const Msg& msgId, const Param& param) { this->Deliver(msgId, param); }

    // Drops the queued messages and every listener.
    void Clear() {
        {
            std::lock_guard<std::mutex> guard(this->m_lock);
            m_msgQueue.clear();
            m_queueHead = 0;
        }
        this->ClearTables();
    }

    // The frame step. A lone listener's exception leaves it; the records still queued wait for the next frame.
    void Update() override {
        for (;;) {
            MainThreadMsgClass record;
            {
                std::lock_guard<std::mutex> guard(this->m_lock);
                if (m_queueHead == m_msgQueue.size()) {
                    // Emptied without giving up the capacity, so steady posting allocates nothing.
                    m_msgQueue.clear();
                    m_queueHead = 0;
                    return;
                }
                record = std::move(m_msgQueue[m_queueHead++]);
            }
            AutoDispatch(record.currMsgId, record.currParam);
        }
    }

    // Forgets the instance and drops the tables; queued messages are never delivered.
    void OnDestroy() override {
        SingletonMono<T>::OnDestroy();
        this->ClearTables();
    }

    // Messages waiting for the next frame step.
    size_t QueuedCount() {
        std::lock_guard<std::mutex> guard(this->m_lock);
        return m_msgQueue.size() - m_queueHead;
    }

private:
    // First in, first out: records are taken from m_queueHead on.
    std::vector<MainThreadMsgClass> m_msgQueue;
    size_t m_queueHead = 0;
};
