#pragma once
// Switches of the launcher.
#include <cstdint>

class LauncherConst {
public:
    // Info logging on from the first line; also whether the log-viewer overlay starts active.
    static constexpr bool IsEnabledDebugLog = true;
    // Whether the log-viewer overlay is created at all.
    static inline bool IsShowLogsViewerReporter = true;
    // The number of circles the player draws to open the overlay.
    static constexpr int32_t ShowLogsViewerReporterCount = 10;
};
