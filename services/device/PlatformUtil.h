#pragma once
// The platform's name for folder names, and the build-platform questions, answered as the Android build does.
#include <string>

class PlatformUtil {
public:
    static constexpr bool IsTestRelease = false;

    // "osx", "windows", "ios", "android" or "webgl" by the engine's run-time platform; empty for any other.
    static std::string PlatformName();
    static bool IsEditor() { return false; }
    static bool IsMobilePlatform() { return true; }
    static bool IsStandalone() { return false; }
    static bool IsAndroid() { return true; }
    static bool IsiOS() { return false; }
};
