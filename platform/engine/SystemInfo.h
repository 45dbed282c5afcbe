#pragma once
// Facts of the device the engine runs on: its identifier, model, name and kind, the processor, the memory, the
// graphics device, the operating system, the battery and the network reachability. On the desktop they describe
// this machine (processor and memory read from procfs) and a headless graphics device with no memory of its own;
// the battery is unknown. Tests and the simulated device may set any of them. A new engine does not reset them:
// Reset() does.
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

// The engine's names of the graphics API values ("OpenGLES3"); "Unknown" for another value.
const char* GraphicsDeviceTypeName(GraphicsDeviceType type);

enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
const char* DeviceTypeName(DeviceType type);

enum class BatteryStatus : int32_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };
const char* BatteryStatusName(BatteryStatus status);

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
    // Megabytes of the graphics device's own memory (0 headless).
    static int32_t graphicsMemorySize();
    static int32_t graphicsDeviceID();
    static std::string graphicsDeviceVendor();
    static int32_t graphicsDeviceVendorID();
    // The processor's model name, its number of logical processors and its frequency in MHz (0 when unknown).
    static std::string processorType();
    static int32_t processorCount();
    static int32_t processorFrequency();
    // Megabytes of the machine's memory.
    static int32_t systemMemorySize();
    // The name the user gave the device (the host name on the desktop).
    static std::string deviceName();
    static DeviceType deviceType();
    // The system's name and version ("Linux 6.1.0 Debian GNU/Linux 12 (bookworm)").
    static std::string operatingSystem();
    // The battery's charge from 0 to 1, -1 when unknown.
    static float batteryLevel();
    static BatteryStatus batteryStatus();
    // How the network can be reached right now.
    static NetworkReachability internetReachability();

    static void SetDeviceUniqueIdentifier(const std::string& value);
    static void SetDeviceModel(const std::string& value);
    static void SetGraphicsDeviceName(const std::string& value);
    static void SetGraphicsDeviceType(GraphicsDeviceType value);
    static void SetSupportsInstancing(bool value);
    static void SetGraphicsMemorySize(int32_t value);
    static void SetGraphicsDeviceID(int32_t value);
    static void SetGraphicsDeviceVendor(const std::string& value);
    static void SetGraphicsDeviceVendorID(int32_t value);
    static void SetProcessorType(const std::string& value);
    static void SetProcessorCount(int32_t value);
    static void SetProcessorFrequency(int32_t value);
    static void SetSystemMemorySize(int32_t value);
    static void SetDeviceName(const std::string& value);
    static void SetDeviceType(DeviceType value);
    static void SetOperatingSystem(const std::string& value);
    static void SetBatteryLevel(float value);
    static void SetBatteryStatus(BatteryStatus value);
    static void SetInternetReachability(NetworkReachability value);

    // Back to this machine's own facts.
    static void Reset();
};

}  // namespace engine
