#pragma once
// The game's own registration after the framework's: permanent shaders, static asset bundles, fonts, and the
// heartbeat messages kept out of the message log.
#include <vector>

class AppRegister {
public:
    // One step of the game's registration; `run` is empty while the manager it fills is not built.
    struct RegisterStep {
        const char* name;
        void (*run)();
    };

    // CustomRegister.
    static void Register();
    static void CustomRegister();
    // A product's own common UI packages; this game has none, and CustomRegister does not call it.
    static void RegisterCustomCommonPackage();
    // The permanent asset set: six shaders.
    static void RegisterPermanentAssets();
    // The three permanent asset bundles.
    static void RegisterStaticAssetBundle();
    // The default font "Baloo" and the five others, through the window manager.
    static void RegisterFont();
    // "C2S_heartbeat" and "S2C_heartbeat" out of the message log.
    static void RegisterProtoLogIgnore();

    static const std::vector<RegisterStep>& CustomRegisterSteps();
};
