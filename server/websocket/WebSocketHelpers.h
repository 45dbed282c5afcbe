#pragma once
#include <exception>
#include <memory>
#include <string>

#include "server/websocket/WebSocketCloseCode.h"
#include "server/websocket/WebSocketException.h"

namespace Tavorin {

class WebSocketHelpers {
public:
    // The code itself when it is a value of WebSocketCloseCode, else Undefined.
    static WebSocketCloseCode ParseCloseCodeEnum(int closeCode);
    // The exception for a numeric error code of a socket layer.
    static std::shared_ptr<WebSocketException> GetErrorMessageFromCode(int errorCode, std::exception_ptr inner);
    // An exception's full text form: its type name, ": " and its message.
    static std::string FullText(const std::exception& e);
};

}  // namespace Tavorin
