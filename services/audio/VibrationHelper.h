#pragma once
// The vibration switch and the two calls into the haptics package. The switch is off at every start of the
// program until it is set; setting it writes "Common_isOpenVibration".
#include "platform/native/Haptics.h"

class VibrationHelper {
public:
    static bool IsOpenVibration() { return isOpenVibration; }
    static void SetIsOpenVibration(bool value);
    // A plain vibration, when the switch is on.
    static void Vibrate();
    // A haptic of that kind, when the switch is on; never a plain vibration in its place.
    static void Haptic(native::HapticTypes kind);

    static inline bool isOpenVibration = false;
};
