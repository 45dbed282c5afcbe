/*
 * Numbers the four stages of a connection from 0 to 3.
 */
#pragma once
#include <cstdint>

namespace Tavorin {

enum class WebSocketState : int32_t { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

}  // namespace Tavorin
