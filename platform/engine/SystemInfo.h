#pragma once
// Facts of the device the engine runs on: its identifier and model, the graphics device and the network
// reachability. On the desktop they describe this machine and a headless graphics device; tests and the
// simulated device may set any of them. A new engine does not reset them: Reset() does.
#include <cstdint>
#include <string>

namespace engine {

// The graphics API values of the engine.
enum class GraphicsDeviceType : int32_t {
    OpenGLES2 = 8,
    OpenGLES3 = 11,
    Null = 4,
    OpenGLCore = 17,
    Vulkan = 21,
};

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class SystemInfo {
public:
    // Stable for the machine: a digest of its machine id, "n/a" when the machine has none.
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static std::string graphicsDeviceName();
    static GraphicsDeviceType graphicsDeviceType();
    static bool supportsInstancing();
    // How the network can be reached right now.
    static NetworkReachability internetReachability();

    static void SetDeviceUniqueIdentifier(const std::string& value);
    static void SetDeviceModel(const std::string& value);
    static void SetGraphicsDeviceName(const std::string& value);
    static void SetGraphicsDeviceType(GraphicsDeviceType value);
    static void SetSupportsInstancing(bool value);
    static void SetInternetReachability(NetworkReachability value);

    // Back to this machine's own facts.
    static void Reset();
};

}  // namespace engine
