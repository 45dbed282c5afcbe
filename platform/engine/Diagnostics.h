#pragma once
// Forced crashes for testing crash reporting: every kind ends the process at once by an abort, without the quit
// event, cleanup or flushing.
#include <cstdint>

namespace engine {

enum class ForcedCrashCategory : int32_t { AccessViolation = 0, FatalError = 1, Abort = 2, PureVirtualFunction = 3 };

class Utils {
public:
    [[noreturn]] static void ForceCrash(ForcedCrashCategory crashCategory);
};

}  // namespace engine
