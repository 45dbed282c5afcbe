#pragma once
// Formatting into one shared builder of at most 50 characters; each call returns a copy of its text.
// Main thread only.
#include <string>
#include <string_view>

#include "services/text/StringBuilder.h"
#include "services/text/StringBuilderExtensions.h"

class StrExt {
public:
    static inline StringBuilder s_StringBuilder{50, 50};

    // The format with {0} to {3} replaced by the arguments (see StringBuilderExtensions::ConcatFormat).
    // A result longer than 50 characters throws runtime::ArgumentOutOfRangeException.
    template <typename... Args>
    static std::string Format(std::string_view format_string, const Args&... args) {
        s_StringBuilder.Clear();
        StringBuilderExtensions::ConcatFormat(s_StringBuilder, format_string, args...);
        return s_StringBuilder.ToString();
    }
};
