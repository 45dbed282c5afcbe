#pragma once
// Device facts, read from the engine at each ask, and whether the caller runs on the engine's main thread.
#include <cstdint>
#include <string>
#include <thread>

class DeviceConst {
public:
    // The thread that first used this class; the program first uses it on the engine's main thread.
    static std::thread::id EngineMainThread();

    static bool IsRunInMainThread();
    static std::string DeviceIdentifier();
    static std::string DeviceModel();
    static bool IsSupportsInstancing();
    static std::string GraphicsDeviceName();
    // The engine's graphics API value.
    static int32_t GraphicsDeviceType();
    // Reachable in any way.
    static bool IsCanNetAvailable();
    // Reachable through a carrier data network.
    static bool IsCarrierDataNetwork();
    // Reachable through Wi-Fi or cable.
    static bool IsLocalAreaNetwork();
    static bool IsSupportOpenGLES3();
    static bool IsSupportOpenGLES2();
};
