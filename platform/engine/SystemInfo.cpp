#include "platform/engine/SystemInfo.h"

#include <openssl/evp.h>

#include <fstream>
#include <mutex>
#include <optional>

namespace engine {
namespace {

constexpr const char* kUnsupportedIdentifier = "n/a";

std::string MachineIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        if (!(file >> id) || id.empty())
            continue;
        // The raw machine id is kept private; the identifier is its digest.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_Digest(id.data(), id.size(), digest, &length, EVP_sha1(), nullptr) != 1)
            continue;
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i) {
            text.push_back(kHex[digest[i] >> 4]);
            text.push_back(kHex[digest[i] & 0xF]);
        }
        return text;
    }
    return kUnsupportedIdentifier;
}

struct Facts {
    std::optional<std::string> deviceUniqueIdentifier;  // read from the machine on first ask
    std::string deviceModel = "Desktop";
    std::string graphicsDeviceName = "Null Device";
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    bool supportsInstancing = false;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

Facts& Current() {
    static Facts facts;
    return facts;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    std::lock_guard<std::mutex> guard(Lock());
    Facts& facts = Current();
    if (!facts.deviceUniqueIdentifier)
        facts.deviceUniqueIdentifier = MachineIdentifier();
    return *facts.deviceUniqueIdentifier;
}

std::string SystemInfo::deviceModel() {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().deviceModel;
}

std::string SystemInfo::graphicsDeviceName() {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().graphicsDeviceName;
}

GraphicsDeviceType SystemInfo::graphicsDeviceType() {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().graphicsDeviceType;
}

bool SystemInfo::supportsInstancing() {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().supportsInstancing;
}

NetworkReachability SystemInfo::internetReachability() {
    std::lock_guard<std::mutex> guard(Lock());
    return Current().internetReachability;
}

void SystemInfo::SetDeviceUniqueIdentifier(const std::string& value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().deviceUniqueIdentifier = value;
}

void SystemInfo::SetDeviceModel(const std::string& value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().deviceModel = value;
}

void SystemInfo::SetGraphicsDeviceName(const std::string& value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().graphicsDeviceName = value;
}

void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().graphicsDeviceType = value;
}

void SystemInfo::SetSupportsInstancing(bool value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().supportsInstancing = value;
}

void SystemInfo::SetInternetReachability(NetworkReachability value) {
    std::lock_guard<std::mutex> guard(Lock());
    Current().internetReachability = value;
}

void SystemInfo::Reset() {
    std::lock_guard<std::mutex> guard(Lock());
    Current() = Facts{};
}

}  // namespace engine
