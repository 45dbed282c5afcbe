#pragma once
// The callback fields of the input listeners. Each holds a multicast callback: handlers added with `+=` (or Add)
// are called in the order added, over a copy, so a handler may add or remove handlers; an empty one is skipped.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/EventData.h"
#include "platform/engine/GameObject.h"

template <typename... Args>
class MulticastCallback {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id that Remove takes.
    int64_t Add(Handler handler) {
        if (!handler)
            return 0;
        const int64_t id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    MulticastCallback& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // Replaces every handler with this one (none when empty).
    MulticastCallback& operator=(Handler handler) {
        handlers_.clear();
        Add(std::move(handler));
        return *this;
    }
    void Remove(int64_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    explicit operator bool() const { return !handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty())
            return;
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (IsPresent(e.id))
                e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int64_t id;
        Handler handler;
    };
    bool IsPresent(int64_t id) const {
        for (const Entry& e : handlers_) {
            if (e.id == id)
                return true;
        }
        return false;
    }

    std::vector<Entry> handlers_;
    int64_t lastId_ = 0;
};

// Takes the pointer event.
using VoidDataDelegate = MulticastCallback<engine::PointerEventData&>;
// Takes the basic event data of selection and submit events.
using VoidBaseDataDelegate = MulticastCallback<engine::BaseEventData&>;
// Takes an engine object.
using VoidGameObjectDelegate = MulticastCallback<engine::GameObject*>;
