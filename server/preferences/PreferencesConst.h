#pragma once
// The intervals of the preferences manager's two save loops.
#include "framework/app/AppConst.h"

class PreferencesConst {
public:
    // Seconds between the delayed saves.
    static constexpr float AutoDelaySaveTimeInterval = 5;

    // Seconds between the fast saves: one frame at the application's current frame rate. Read when the loop
    // starts, after the frame rate is set; 0 (no frame rate yet) would make a one-shot of the loop.
    static float SaveTimeInterval() { return AppConst::FrameRateTimestep; }
};
