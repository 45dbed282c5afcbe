#pragma once
// One shared builder of 1024 characters for composite formatting ("{0:00}", "{0,5}") without a new text per
// call. Main thread only: the returned text shares the builder's storage and changes with its next use.
#include <string_view>

#include "platform/runtime/Format.h"
#include "services/text/StringBuilder.h"

class StringBuilderUtil {
public:
    static inline StringBuilder s_Builder{1024};

    // The shared text: what was written, then blanks up to the builder's capacity.
    static std::string_view Str() { return s_Builder.Storage(); }

    template <typename... Args>
    static std::string_view Format(std::string_view format, const Args&... args) {
        GarbageFreeClear();
        s_Builder.Append(runtime::Format(format, args...));
        return Str();
    }

    static void GarbageFreeClear();
    static void Clear() { s_Builder.Clear(); }
    static std::string_view GetGarbageFreeString(const StringBuilder& stringBuilder) { return stringBuilder.Storage(); }
};
