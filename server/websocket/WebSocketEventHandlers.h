#pragma once
// The handler types of the client socket's events; each is called with the socket that raised it, held shared so
// that the socket stays alive for the whole call whatever the handler does to it.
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

// A multicast list of handlers. Raising calls a snapshot of the list taken when the event began, so a handler
// that adds or removes handlers changes the next event only; every handler is called at most once per event.
template <typename Handler>
class WebSocketEvent {
public:
    void Add(const Handler& handler) {
        if (!handler)
            return;
        auto next = std::make_shared<std::vector<Handler>>(*handlers_);
        next->push_back(handler);
        handlers_ = std::move(next);
    }
    // Removes the last entry equal to `handler`.
    void Remove(const Handler& handler) {
        for (size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == handler) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }
    void Clear() { handlers_ = std::make_shared<const std::vector<Handler>>(); }
    bool Empty() const { return handlers_->empty(); }

    template <typename... Args>
    void Raise(const Args&... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        for (const Handler& handler : *snapshot)
            handler(args...);
    }

private:
    std::shared_ptr<const std::vector<Handler>> handlers_ = std::make_shared<const std::vector<Handler>>();
};

}  // namespace Tavorin
