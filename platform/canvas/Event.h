#pragma once
// A widget's multicast event (a button's onClick, a slider's onValueChanged...). Listeners are callbacks
// (removed by the id AddListener returns) or delegates (removed by owner and handler, the first equal one).
// Invoke calls a snapshot in the order added: a listener added during a call waits for the next call, one
// removed during a call is not called afterwards, so every listener is called at most once per call. A
// listener's exception is logged and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/runtime/Delegate.h"

namespace canvas {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Handler = runtime::Delegate<void(Args...)>;
    using Id = int64_t;

    Event() = default;
    // A copy (a copied widget's) has listeners of its own, equal to the original's.
    Event(const Event& other) : nextId_(other.nextId_) {
        for (const auto& entry : other.entries_)
            entries_.push_back(std::make_shared<Entry>(Entry{entry->id, entry->callback, entry->handler}));
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Event copy(other);
            RemoveAllListeners();
            entries_ = std::move(copy.entries_);
            nextId_ = copy.nextId_;
        }
        return *this;
    }

    Id AddListener(Callback callback) { return Add(std::move(callback), Handler()); }
    Id AddListener(const Handler& handler) { return Add(nullptr, handler); }
    void RemoveListener(const Handler& handler) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->handler && (*it)->handler == handler) {
                Drop(it);
                return;
            }
        }
    }
    void RemoveListener(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                Drop(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (const auto& entry : entries_)
            entry->alive = false;
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) {
        if (entries_.empty())
            return;
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->alive)
                continue;
            try {
                if (entry->handler)
                    entry->handler(args...);
                else
                    entry->callback(args...);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
        }
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        Handler handler;
        bool alive = true;
    };

    Id Add(Callback callback, const Handler& handler) {
        if (!callback && !handler)
            return 0;
        const Id id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), handler}));
        return id;
    }
    void Drop(typename std::vector<std::shared_ptr<Entry>>::iterator it) {
        (*it)->alive = false;
        entries_.erase(it);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace canvas
