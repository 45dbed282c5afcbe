/*
 * An abstract view of a client socket for code that only listens: it subscribes to five events and
 * reads the state. Connecting, sending and closing are not part of it, so code that needs those
 * must hold the concrete WebSocket.
 */
#pragma once
#include "server/websocket/WebSocketEventHandlers.h"
#include "server/websocket/WebSocketState.h"

namespace Tavorin {

class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    virtual void AddOnOpen(const WebSocketOpenEventHandler& handler) = 0;
    // Needs a handler that compares equal to the added one; in WebSocket an unknown handler
    // changes nothing.
    virtual void RemoveOnOpen(const WebSocketOpenEventHandler& handler) = 0;
    virtual void AddOnMessage(const WebSocketMessageEventHandler& handler) = 0;
    virtual void RemoveOnMessage(const WebSocketMessageEventHandler& handler) = 0;
    virtual void AddOnBinary(const WebSocketBinaryEventHandler& handler) = 0;
    virtual void RemoveOnBinary(const WebSocketBinaryEventHandler& handler) = 0;
    virtual void AddOnError(const WebSocketErrorEventHandler& handler) = 0;
    virtual void RemoveOnError(const WebSocketErrorEventHandler& handler) = 0;
    virtual void AddOnClose(const WebSocketCloseEventHandler& handler) = 0;
    virtual void RemoveOnClose(const WebSocketCloseEventHandler& handler) = 0;

    virtual WebSocketState State() const = 0;
};

}  // namespace Tavorin
