/*
 * Forwards vibration requests to the haptics package while the switch is on; a change of the
 * switch is also saved.
 */
#include "services/audio/VibrationHelper.h"

#include "services/prefs/PrefsUtil.h"

void VibrationHelper::SetIsOpenVibration(bool value) {
    isOpenVibration = value;
    PrefsUtil::WriteBool("Common_isOpenVibration", value);
}

void VibrationHelper::Vibrate() {
    if (isOpenVibration)
        native::Haptics::Vibrate();
}

void VibrationHelper::Haptic(native::HapticTypes kind) {
    if (isOpenVibration)
        native::Haptics::Haptic(kind);
}
