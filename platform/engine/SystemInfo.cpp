/*
 * Answers questions about the device from two layers: a mutable set of facts that the setters
 * overwrite, and the machine's own facts, read once per process. A getter returns the set value
 * where there is one; for the processor, memory, name and system it otherwise falls back to the
 * machine's reading. The identifier is worked out separately on first ask and kept with the
 * mutable facts. One mutex guards the mutable set, and getters return copies, so they may be
 * called from several threads. Reset discards what was set but does not read the machine facts
 * again.
 */
#include "platform/engine/SystemInfo.h"

#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace engine {
namespace {

constexpr const char* kUnsupportedIdentifier = "n/a";

// Tries the two files in order and moves on when one is absent, empty or cannot be digested, so
// the fallback text is returned only after both fail.
std::string MachineIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        // Extraction stops at whitespace, so the file's trailing newline does not enter the
        // digest.
        if (!(file >> id) || id.empty())
            continue;
        // The raw machine id is kept private; the identifier is its digest.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_Digest(id.data(), id.size(), digest, &length, EVP_sha1(), nullptr) != 1)
            continue;
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        // Two hex digits per byte, high half first: 0xA7 becomes "a7", and the 20 bytes of SHA-1
        // become 40 characters.
        for (unsigned int i = 0; i < length; ++i) {
            text.push_back(kHex[digest[i] >> 4]);
            text.push_back(kHex[digest[i] & 0xF]);
        }
        return text;
    }
    return kUnsupportedIdentifier;
}

// The value after the colon of the first line of a procfs file that begins with the key, trimmed.
std::string ProcValue(const char* path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // A prefix match, so a key also matches longer names that start with it; a line shorter
        // than the key never matches.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const size_t begin = line.find_first_not_of(" \t", colon + 1);
        const size_t end = line.find_last_not_of(" \t");
        // "MemTotal:   16384 kB" gives "16384 kB". When only blanks follow the colon, begin is
        // npos and must be caught before the length is computed from it.
        return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
    }
    return std::string();
}

// Parses the leading number, ignores what follows it and rounds: "2893.702" gives 2894. Empty or
// non-numeric text makes stod throw, which becomes 0, the value for unknown.
int32_t ToInt(const std::string& text) {
    try {
        return static_cast<int32_t>(std::lround(std::stod(text)));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string OsReleaseName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string name = line.substr(key.size());
        // Only a matching pair of quotes is removed. The size test keeps a lone quote character
        // from counting as both the first and the last.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        return name;
    }
    return std::string();
}

// This machine's processor, memory, name and system, read once on first ask.
struct MachineFacts {
    std::string processorType;
    int32_t processorCount = 0;
    int32_t processorFrequency = 0;
    int32_t systemMemorySize = 0;
    std::string deviceName;
    std::string operatingSystem;

    static MachineFacts Read() {
        MachineFacts m;
        m.processorType = ProcValue("/proc/cpuinfo", "model name");
        // The standard library returns 0 here when it cannot tell the count.
        m.processorCount = static_cast<int32_t>(std::thread::hardware_concurrency());
        // ProcValue stops at the first match, so this is the first listed processor's frequency at
        // the moment of reading.
        m.processorFrequency = ToInt(ProcValue("/proc/cpuinfo", "cpu MHz"));
        std::istringstream memTotal(ProcValue("/proc/meminfo", "MemTotal"));
        int64_t kib = 0;
        // The extraction takes the number and leaves the unit behind. Procfs counts in units of
        // 1024 bytes, so 16384000 becomes 16000 megabytes; a missing line leaves the size 0.
        if (memTotal >> kib)
            m.systemMemorySize = static_cast<int32_t>(kib / 1024);
        char host[256] = {};
        // The buffer starts zeroed and its last byte is withheld from the call, so the name is
        // terminated even if it was cut to fit.
        if (gethostname(host, sizeof host - 1) == 0)
            m.deviceName = host;
        struct utsname system {};
        if (uname(&system) == 0) {
            // Kernel name and release first, then the distribution's name if os-release gives one.
            m.operatingSystem = std::string(system.sysname) + " " + system.release;
            if (const std::string release = OsReleaseName(); !release.empty())
                m.operatingSystem += " " + release;
        }
        return m;
    }
};

// The values that can be set. An empty optional means nothing was set, so the machine is asked;
// the plain fields start with fixed defaults for a headless desktop. Assigning a fresh Facts is
// what Reset does, so a new field needs a suitable default here.
struct Facts {
    std::optional<std::string> deviceUniqueIdentifier;  // read from the machine on first ask
    std::string deviceModel = "Desktop";
    std::string graphicsDeviceName = "Null Device";
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    bool supportsInstancing = false;
    int32_t graphicsMemorySize = 0;
    int32_t graphicsDeviceID = 0;
    std::string graphicsDeviceVendor;
    int32_t graphicsDeviceVendorID = 0;
    std::optional<std::string> processorType;
    std::optional<int32_t> processorCount;
    std::optional<int32_t> processorFrequency;
    std::optional<int32_t> systemMemorySize;
    std::optional<std::string> deviceName;
    DeviceType deviceType = DeviceType::Desktop;
    std::optional<std::string> operatingSystem;
    float batteryLevel = -1;
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Hold Lock() for as long as the returned reference is used; this function does not take it.
Facts& Current() {
    static Facts facts;
    return facts;
}

// Read once for the life of the process, so a later change of host name or processor frequency is
// not seen, even after Reset.
const MachineFacts& Machine() {
    static const MachineFacts machine = MachineFacts::Read();
    return machine;
}

// A set value, else the machine's own.
template <typename T, typename M>
T Read(std::optional<T> Facts::*set, M MachineFacts::*own) {
    std::lock_guard<std::mutex> guard(Lock());
    const std::optional<T>& value = Current().*set;
    // Machine() is evaluated only when nothing was set, so a fully set device never triggers the
    // procfs reads. The first fallback does them while holding the lock, and other callers wait
    // for it.
    return value ? *value : Machine().*own;
}

// For fields that always hold a value. The copy is made before the guard is released, so a
// concurrent setter cannot change the string being returned.
template <typename T>
T Read(T Facts::*field) {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().*field;
}

// The value's type is separate from the field's so that a plain string or number can be assigned
// to an optional field, which then counts as set. Setting 0 or an empty string therefore still
// overrides the machine's value.
template <typename T, typename V>
void Write(T Facts::*field, const V& value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().*field = value;
}

}  // namespace

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::OpenGLES2:
            return "OpenGLES2";
        case GraphicsDeviceType::OpenGLES3:
            return "OpenGLES3";
        case GraphicsDeviceType::Null:
            return "Null";
        case GraphicsDeviceType::OpenGLCore:
            return "OpenGLCore";
        case GraphicsDeviceType::Vulkan:
            return "Vulkan";
    }
    // Reached only by a number cast to the enum that matches no enumerator. With no default case,
    // a compiler can warn when a new enumerator is left out of the switch.
    return "Unknown";
}

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown:
            return "Unknown";
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
    }
    return "Unknown";
}

const char* BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Unknown:
            return "Unknown";
        case BatteryStatus::Charging:
            return "Charging";
        case BatteryStatus::Discharging:
            return "Discharging";
        case BatteryStatus::NotCharging:
            return "NotCharging";
        case BatteryStatus::Full:
            return "Full";
    }
    return "Unknown";
}

// Does the lookup and the store under one lock, so concurrent first callers compute the identifier
// once. The "n/a" fallback is kept too, so an identifier file that appears later is noticed only
// after Reset.
std::string SystemInfo::deviceUniqueIdentifier() {
    std::lock_guard<std::mutex> guard(Lock());
    Facts& facts = Current();
    if (!facts.deviceUniqueIdentifier)
        facts.deviceUniqueIdentifier = MachineIdentifier();
    return *facts.deviceUniqueIdentifier;
}

std::string SystemInfo::deviceModel() {
    return Read(&Facts::deviceModel);
}
std::string SystemInfo::graphicsDeviceName() {
    return Read(&Facts::graphicsDeviceName);
}
GraphicsDeviceType SystemInfo::graphicsDeviceType() {
    return Read(&Facts::graphicsDeviceType);
}
bool SystemInfo::supportsInstancing() {
    return Read(&Facts::supportsInstancing);
}
int32_t SystemInfo::graphicsMemorySize() {
    return Read(&Facts::graphicsMemorySize);
}
int32_t SystemInfo::graphicsDeviceID() {
    return Read(&Facts::graphicsDeviceID);
}
std::string SystemInfo::graphicsDeviceVendor() {
    return Read(&Facts::graphicsDeviceVendor);
}
int32_t SystemInfo::graphicsDeviceVendorID() {
    return Read(&Facts::graphicsDeviceVendorID);
}
// This getter and the others that pass two members fall back to the machine's reading; those that
// pass one return the stored field alone.
std::string SystemInfo::processorType() {
    return Read(&Facts::processorType, &MachineFacts::processorType);
}
int32_t SystemInfo::processorCount() {
    return Read(&Facts::processorCount, &MachineFacts::processorCount);
}
int32_t SystemInfo::processorFrequency() {
    return Read(&Facts::processorFrequency, &MachineFacts::processorFrequency);
}
int32_t SystemInfo::systemMemorySize() {
    return Read(&Facts::systemMemorySize, &MachineFacts::systemMemorySize);
}
std::string SystemInfo::deviceName() {
    return Read(&Facts::deviceName, &MachineFacts::deviceName);
}
DeviceType SystemInfo::deviceType() {
    return Read(&Facts::deviceType);
}
std::string SystemInfo::operatingSystem() {
    return Read(&Facts::operatingSystem, &MachineFacts::operatingSystem);
}
float SystemInfo::batteryLevel() {
    return Read(&Facts::batteryLevel);
}
BatteryStatus SystemInfo::batteryStatus() {
    return Read(&Facts::batteryStatus);
}
NetworkReachability SystemInfo::internetReachability() {
    return Read(&Facts::internetReachability);
}

// Setting this before the first ask means the machine id files are not read at all.
void SystemInfo::SetDeviceUniqueIdentifier(const std::string& value) {
    Write(&Facts::deviceUniqueIdentifier, value);
}
void SystemInfo::SetDeviceModel(const std::string& value) {
    Write(&Facts::deviceModel, value);
}
void SystemInfo::SetGraphicsDeviceName(const std::string& value) {
    Write(&Facts::graphicsDeviceName, value);
}
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType value) {
    Write(&Facts::graphicsDeviceType, value);
}
void SystemInfo::SetSupportsInstancing(bool value) {
    Write(&Facts::supportsInstancing, value);
}
void SystemInfo::SetGraphicsMemorySize(int32_t value) {
    Write(&Facts::graphicsMemorySize, value);
}
void SystemInfo::SetGraphicsDeviceID(int32_t value) {
    Write(&Facts::graphicsDeviceID, value);
}
void SystemInfo::SetGraphicsDeviceVendor(const std::string& value) {
    Write(&Facts::graphicsDeviceVendor, value);
}
void SystemInfo::SetGraphicsDeviceVendorID(int32_t value) {
    Write(&Facts::graphicsDeviceVendorID, value);
}
void SystemInfo::SetProcessorType(const std::string& value) {
    Write(&Facts::processorType, value);
}
void SystemInfo::SetProcessorCount(int32_t value) {
    Write(&Facts::processorCount, value);
}
void SystemInfo::SetProcessorFrequency(int32_t value) {
    Write(&Facts::processorFrequency, value);
}
void SystemInfo::SetSystemMemorySize(int32_t value) {
    Write(&Facts::systemMemorySize, value);
}
void SystemInfo::SetDeviceName(const std::string& value) {
    Write(&Facts::deviceName, value);
}
void SystemInfo::SetDeviceType(DeviceType value) {
    Write(&Facts::deviceType, value);
}
void SystemInfo::SetOperatingSystem(const std::string& value) {
    Write(&Facts::operatingSystem, value);
}
void SystemInfo::SetBatteryLevel(float value) {
    Write(&Facts::batteryLevel, value);
}
void SystemInfo::SetBatteryStatus(BatteryStatus value) {
    Write(&Facts::batteryStatus, value);
}
void SystemInfo::SetInternetReachability(NetworkReachability value) {
    Write(&Facts::internetReachability, value);
}

void SystemInfo::Reset() {
    std::lock_guard<std::mutex> guard(Lock());
    // Also drops the cached identifier, which is derived again on the next ask.
    Current() = Facts{};
}

}  // namespace engine
