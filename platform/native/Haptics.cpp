/*
 * Appends each vibration or haptic to one process-wide list, which grows until it is cleared.
 */
#include "platform/native/Haptics.h"

namespace native {

std::vector<Haptics::Entry>& Haptics::Played() {
    static std::vector<Entry> played;
    return played;
}

void Haptics::Vibrate() {
    Played().push_back({true, HapticTypes::None});
}

void Haptics::Haptic(HapticTypes kind) {
    Played().push_back({false, kind});
}

}  // namespace native
