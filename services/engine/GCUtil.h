#pragma once
// The garbage-collector mode: logged on request and, from static initialisation on, on every change
// ("[GCUtil]GCModeChanged: " and the new mode's name).
class GCUtil {
public:
    // Logs "[GCUtil]GCMode: " and the current mode's name.
    static void LogMode();
    // Sets the mode to enabled, then runs a full collection.
    static void EnableGC();
    static void DisableGC();
};
