/*
 * Answers questions about the device by asking the engine anew on every call, so two answers in a
 * row can differ when the network changes. Only the main thread's id is remembered: the first call
 * of either thread method fixes it for the rest of the run.
 */
#include "services/device/DeviceConst.h"

#include "platform/engine/SystemInfo.h"

std::thread::id DeviceConst::EngineMainThread() {
    // A function-local static is initialised once, by whichever thread gets here first. A first
    // call from a worker thread would make IsRunInMainThread answer true for that worker from then
    // on.
    static const std::thread::id mainThread = std::this_thread::get_id();
    return mainThread;
}

bool DeviceConst::IsRunInMainThread() {
    return std::this_thread::get_id() == EngineMainThread();
}

std::string DeviceConst::DeviceIdentifier() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

std::string DeviceConst::DeviceModel() {
    return engine::SystemInfo::deviceModel();
}

bool DeviceConst::IsSupportsInstancing() {
    return engine::SystemInfo::supportsInstancing();
}

std::string DeviceConst::GraphicsDeviceName() {
    return engine::SystemInfo::graphicsDeviceName();
}

int32_t DeviceConst::GraphicsDeviceType() {
    return static_cast<int32_t>(engine::SystemInfo::graphicsDeviceType());
}

bool DeviceConst::IsCanNetAvailable() {
    return engine::SystemInfo::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool DeviceConst::IsCarrierDataNetwork() {
    return engine::SystemInfo::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

bool DeviceConst::IsLocalAreaNetwork() {
    return engine::SystemInfo::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Compares the graphics API in use for an exact match, so under OpenGLES3 the OpenGLES2 question
// gives false.
bool DeviceConst::IsSupportOpenGLES3() {
    return engine::SystemInfo::graphicsDeviceType() == engine::GraphicsDeviceType::OpenGLES3;
}

bool DeviceConst::IsSupportOpenGLES2() {
    return engine::SystemInfo::graphicsDeviceType() == engine::GraphicsDeviceType::OpenGLES2;
}
