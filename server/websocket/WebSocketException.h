/*
 * Builds a small hierarchy on runtime::Exception: a base that carries a message and an optional
 * std::exception_ptr, and three kinds stamped out by a macro that differ only in type. A handler
 * for the base therefore takes them all, while TypeName still reports the concrete kind through a
 * base reference.
 */
#pragma once
// The exceptions of the client socket. Each keeps the exception that caused it, when there is one.
#include <exception>
#include <string>

#include "platform/runtime/Exceptions.h"

namespace Tavorin {

class WebSocketException : public runtime::Exception {
public:
    WebSocketException() : runtime::Exception("") {}
    explicit WebSocketException(const std::string& message) : runtime::Exception(message) {}
    WebSocketException(const std::string& message, std::exception_ptr inner)
        : runtime::Exception(message), inner_(std::move(inner)) {}
    const char* TypeName() const noexcept override { return "WebSocketException"; }
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    // Null when no cause was given, so test it before std::rethrow_exception, which requires a
    // non-null pointer.
    std::exception_ptr inner_;
};

// #Name turns the macro argument into the string that TypeName returns, so a class and its
// reported name cannot drift apart.
#define TAVORIN_WEBSOCKET_EXCEPTION(Name)                                                                             \
    class Name : public WebSocketException {                                                                          \
    public:                                                                                                           \
        Name() = default;                                                                                             \
        explicit Name(const std::string& message) : WebSocketException(message) {}                                    \
        Name(const std::string& message, std::exception_ptr inner) : WebSocketException(message, std::move(inner)) {} \
        const char* TypeName() const noexcept override { return #Name; }                                              \
    };

TAVORIN_WEBSOCKET_EXCEPTION(WebSocketUnexpectedException)
TAVORIN_WEBSOCKET_EXCEPTION(WebSocketInvalidStateException)
TAVORIN_WEBSOCKET_EXCEPTION(WebSocketInvalidArgumentException)

#undef TAVORIN_WEBSOCKET_EXCEPTION

}  // namespace Tavorin
