#pragma once
// The engine's load hook, called once before the first frame: it runs the whole start-up chain, then sets up the
// reward layer's configuration.
#include <string>

class MainLauncher {
public:
    static constexpr const char* AppMainTypeName = "ProjectApp.AppMain";
    static constexpr const char* AppMainMethodName = "Main";

    // Sets the launcher's main entry, creates "[Launcher]" with its component (whose wake step runs the chain at
    // once), then RwConfig.InitConfig. An error anywhere in the chain is not caught: it ends start-up.
    static void Main();
    // Finds the main entry by its type and method names and calls it; runtime::NullReferenceException when the
    // build lacks it.
    static void InvokeAppMain();
    // Where a product would fix its screen orientation before start-up; this one keeps the engine's.
    static void ScreenOrientationSetting();
};
