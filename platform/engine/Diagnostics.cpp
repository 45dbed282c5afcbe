/*
 * Ends the process through std::abort, whichever category is passed.
 */
#include "platform/engine/Diagnostics.h"

#include <cstdlib>

namespace engine {

void Utils::ForceCrash(ForcedCrashCategory) {
    std::abort();
}

}  // namespace engine
