#pragma once
// The handler types of the client socket's events; each is called with the socket that raised it, held shared so
// that the socket stays alive for the whole call whatever the handler does to it.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Delegate.h"
#include "server/websocket/WebSocketCloseCode.h"

namespace Tavorin {

class WebSocket;

using WebSocketOpenEventHandler = runtime::Delegate<void(const std::shared_ptr<WebSocket>& sender)>;
using WebSocketMessageEventHandler =
    runtime::Delegate<void(const std::shared_ptr<WebSocket>& sender, const std::string& data)>;
using WebSocketBinaryEventHandler =
    runtime::Delegate<void(const std::shared_ptr<WebSocket>& sender, const std::vector<uint8_t>& data)>;
using WebSocketErrorEventHandler =
    runtime::Delegate<void(const std::shared_ptr<WebSocket>& sender, const std::exception& e)>;
using WebSocketCloseEventHandler = runtime::Delegate<void(const std::shared_ptr<WebSocket>& sender,
                                                          WebSocketCloseCode closeCode, const std::string& message)>;

// A multicast list of handlers, replaced as a whole by every change (compare-and-swap on the list, so changes
// from several threads never get lost). Raising calls a snapshot of the list taken when the event began, so a
// handler that adds or removes handlers changes the next event only; every handler is called at most once per
// event.
template <typename Handler>
class WebSocketEvent {
public:
    using List = std::vector<Handler>;

    void Add(const Handler& handler) {
        if (!handler)
            return;
        Change([&](List& list) {
            list.push_back(handler);
            return true;
        });
    }
    // Removes the last entry equal to `handler`.
    void Remove(const Handler& handler) {
        Change([&](List& list) {
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i] == handler) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        });
    }
    void Clear() { handlers_.store(std::make_shared<const List>()); }
    bool Empty() const { return handlers_.load()->empty(); }

    template <typename... Args>
    void Raise(const Args&... args) const {
        const std::shared_ptr<const List> snapshot = handlers_.load();
        for (const Handler& handler : *snapshot)
            handler(args...);
    }

private:
    template <typename F>
    void Change(F&& change) {
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            if (!change(*next))
                return;
            if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
};

}  // namespace Tavorin
