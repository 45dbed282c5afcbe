#pragma once
// The log-viewer overlay of debug versions: a component that opens its log page when the player draws the
// opening gesture, a number of circles on the screen. Headless, it keeps its settings only.
#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace native {

class LogsViewerReporter : public engine::Behaviour {
public:
    // How many circles open the overlay.
    int32_t numOfCircleToShow = 10;
};

}  // namespace native
