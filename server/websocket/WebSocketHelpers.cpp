/*
 * Translates the raw integers of a socket layer into typed values, and exceptions into log text.
 * Close codes become enum values and error codes become exception objects, which are returned and
 * not thrown, so the caller decides whether to raise or report them. No state is kept between
 * calls.
 */
#include "server/websocket/WebSocketHelpers.h"

namespace Tavorin {

// A value added to the enum must also get a case here, or it comes back as Undefined.
WebSocketCloseCode WebSocketHelpers::ParseCloseCodeEnum(int closeCode) {
    switch (static_cast<WebSocketCloseCode>(closeCode)) {
        case WebSocketCloseCode::NotSet:
        case WebSocketCloseCode::Normal:
        case WebSocketCloseCode::Away:
        case WebSocketCloseCode::ProtocolError:
        case WebSocketCloseCode::UnsupportedData:
        case WebSocketCloseCode::Undefined:
        case WebSocketCloseCode::NoStatus:
        case WebSocketCloseCode::Abnormal:
        case WebSocketCloseCode::InvalidData:
        case WebSocketCloseCode::PolicyViolation:
        case WebSocketCloseCode::TooBig:
        case WebSocketCloseCode::MandatoryExtension:
        case WebSocketCloseCode::ServerError:
        case WebSocketCloseCode::TlsHandshakeFailure:
            return static_cast<WebSocketCloseCode>(closeCode);
    }
    return WebSocketCloseCode::Undefined;
}

// The result is never null. It points to the concrete kind through the base type, so `throw
// *result` would copy only the base part.
std::shared_ptr<WebSocketException> WebSocketHelpers::GetErrorMessageFromCode(int errorCode, std::exception_ptr inner) {
    switch (errorCode) {
        case -1:
            return std::make_shared<WebSocketUnexpectedException>("WebSocket instance not found.", inner);
        case -2:
            return std::make_shared<WebSocketInvalidStateException>(
                "WebSocket is already connected or in connecting state.", inner);
        case -3:
            return std::make_shared<WebSocketInvalidStateException>("WebSocket is not connected.", inner);
        case -4:
            return std::make_shared<WebSocketInvalidStateException>("WebSocket is already closing.", inner);
        case -5:
            return std::make_shared<WebSocketInvalidStateException>("WebSocket is already closed.", inner);
        case -6:
            return std::make_shared<WebSocketInvalidStateException>("WebSocket is not in open state.", inner);
        case -7:
            return std::make_shared<WebSocketInvalidArgumentException>(
                "Cannot close WebSocket. An invalid code was specified or reason is too long.", inner);
        // Zero and positive codes land here too, as does anything below -7.
        default:
            return std::make_shared<WebSocketUnexpectedException>("Unknown error.", inner);
    }
}

std::string WebSocketHelpers::FullText(const std::exception& e) {
    // The pointer form of dynamic_cast gives null for a foreign exception, which is then labelled
    // plain "Exception".
    const auto* known = dynamic_cast<const runtime::Exception*>(&e);
    return std::string(known ? known->TypeName() : "Exception") + ": " + e.what();
}

}  // namespace Tavorin
