#pragma once
// Integer and decimal division by zero, caught by callers like the other runtime errors.
#include "platform/runtime/Exceptions.h"

class DivideByZeroException : public runtime::Exception {
public:
    explicit DivideByZeroException(const std::string& message = "Attempted to divide by zero.")
        : runtime::Exception(message) {}
    const char* TypeName() const noexcept override { return "DivideByZeroException"; }
};
