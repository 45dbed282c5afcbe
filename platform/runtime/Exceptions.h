#pragma once
// The exception types the program throws and catches, named after the original language library's.
// All derive from runtime::Exception, itself a std::runtime_error, so catch sites may take std::exception.
#include <stdexcept>
#include <string>

namespace runtime {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The type's name as the original would report it ("InvalidCastException").
    virtual const char* TypeName() const noexcept { return "Exception"; }
};

#define GLIMWICK_RUNTIME_EXCEPTION(Name)                                  \
    class Name : public Exception {                                       \
    public:                                                               \
        explicit Name(const std::string& message) : Exception(message) {} \
        const char* TypeName() const noexcept override { return #Name; }  \
    };

GLIMWICK_RUNTIME_EXCEPTION(InvalidCastException)
GLIMWICK_RUNTIME_EXCEPTION(NullReferenceException)
GLIMWICK_RUNTIME_EXCEPTION(ArgumentException)
GLIMWICK_RUNTIME_EXCEPTION(ArgumentOutOfRangeException)
GLIMWICK_RUNTIME_EXCEPTION(FormatException)
GLIMWICK_RUNTIME_EXCEPTION(InvalidOperationException)
GLIMWICK_RUNTIME_EXCEPTION(KeyNotFoundException)
GLIMWICK_RUNTIME_EXCEPTION(OverflowException)
GLIMWICK_RUNTIME_EXCEPTION(IOException)

#undef GLIMWICK_RUNTIME_EXCEPTION

}  // namespace runtime
