#pragma once
// A cipher that cannot run on its input (a cipher text of the wrong length, bad padding, a damaged key text),
// caught by callers like the other runtime errors.
#include "platform/runtime/Exceptions.h"

class CryptographicException : public runtime::Exception {
public:
    explicit CryptographicException(const std::string& message) : runtime::Exception(message) {}
    const char* TypeName() const noexcept override { return "CryptographicException"; }
};
