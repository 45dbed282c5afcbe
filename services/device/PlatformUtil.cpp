#include "services/device/PlatformUtil.h"

#include <cstdint>

#include "platform/engine/Application.h"

std::string PlatformUtil::PlatformName() {
    // The engine's values: macOS player 1, Windows player 2, Windows editor 7, iPhone 8, Android 11, WebGL 17.
    switch (static_cast<int32_t>(engine::Application::platform())) {
        case 1:
            return "osx";
        case 2:
        case 7:
            return "windows";
        case 8:
            return "ios";
        case 11:
            return "android";
        case 17:
            return "webgl";
        default:
            return "";
    }
}
