#pragma once
// A multicast event whose listeners may be added, removed and raised from any thread at the same time.
//
// Raise calls a snapshot of the listeners on the raising thread, in the order they were added; the same listener
// added twice is called twice, and Remove takes out the first equal entry. Once Remove returns, the removed entry
// runs on no other thread and is never called again, so its owner may be destroyed right after. Remove waits for
// calls already in progress on other threads, so it must not be called while holding a lock the listener takes.
// A listener may remove itself (or anything else) from inside its own call.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Delegate.h"

namespace engine {

namespace detail {
// The entries this thread is calling right now, innermost last; lets Remove skip waiting for its own thread.
inline std::vector<const void*>& EntriesRunningOnThisThread() {
    thread_local std::vector<const void*> running;
    return running;
}
}  // namespace detail

template <typename Signature>
class ThreadedEvent;

template <typename... Args>
class ThreadedEvent<void(Args...)> {
public:
    using Listener = runtime::Delegate<void(Args...)>;

    void Add(const Listener& listener) {
        auto entry = std::make_shared<Entry>(listener);
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*list_);
        next->push_back(std::move(entry));
        list_ = std::move(next);
    }

    // Returns whether an equal listener was found.
    bool Remove(const Listener& listener) {
        std::shared_ptr<Entry> removed;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(list_->begin(), list_->end(),
                                   [&](const std::shared_ptr<Entry>& e) { return e->listener == listener; });
            if (it == list_->end())
                return false;
            removed = *it;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + (it - list_->begin()));
            list_ = std::move(next);
        }
        removed->removed.store(true);
        const auto& mine = detail::EntriesRunningOnThisThread();
        const int ownCalls = static_cast<int>(std::count(mine.begin(), mine.end(), removed.get()));
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return removed->running.load() <= ownCalls; });
        return true;
    }

    void Clear() {
        std::vector<std::shared_ptr<Entry>> all;
        {
            std::lock_guard lock(mutex_);
            all.assign(list_->begin(), list_->end());
        }
        for (const auto& e : all)
            Remove(e->listener);
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return list_->empty();
    }

    // A listener's exception is written to stderr and does not stop the others: raising an event must never
    // throw into the code that logged a line.
    void Raise(const Args&... args) {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        for (const auto& entry : *snapshot) {
            entry->running.fetch_add(1);
            if (!entry->removed.load()) {
                auto& mine = detail::EntriesRunningOnThisThread();
                mine.push_back(entry.get());
                try {
                    entry->listener(args...);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "[ThreadedEvent]A listener threw: %s\n", e.what());
                } catch (...) {
                    std::fprintf(stderr, "[ThreadedEvent]A listener threw an unknown exception\n");
                }
                mine.pop_back();
            }
            if (entry->running.fetch_sub(1) == 1 && entry->removed.load()) {
                std::lock_guard lock(mutex_);
                idle_.notify_all();
            }
        }
    }

private:
    struct Entry {
        explicit Entry(const Listener& l) : listener(l) {}
        Listener listener;
        std::atomic<int> running{0};
        std::atomic<bool> removed{false};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
};

}  // namespace engine
