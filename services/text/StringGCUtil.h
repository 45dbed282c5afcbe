#pragma once
// One shared builder of 1024 characters whose text is handed out without a copy. Main thread only: the
// text changes with the next use of the builder.
#include <string_view>

#include "services/text/StringBuilder.h"

class StringGCUtil {
public:
    static inline StringBuilder Builder{1024};

    // The text that shares the builder's storage.
    static std::string_view Str() { return Builder.Storage(); }
    static std::string_view GetString() { return Str(); }
    static void GarbageFreeClear();
    static void Clear() { Builder.Clear(); }
};
