#pragma once
// Application-wide state: the platform, the recorded player settings, the product facts, the quit request, the
// focus and pause state and the addresses asked to be opened. The engine delivers focus, pause and quit to
// behaviours (see Engine.h for the order).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

class Application {
public:
    static RuntimePlatform platform();
    // Tests and the driver choose the platform the program believes it runs on.
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor();
    static bool isMobilePlatform();
    static bool isPlaying();

    static const std::string& version();
    static void SetVersion(const std::string& version);
    static const std::string& identifier();
    static void SetIdentifier(const std::string& identifier);
    // Empty until set.
    static const std::string& productName();
    static void SetProductName(const std::string& name);
    static const std::string& companyName();
    static void SetCompanyName(const std::string& name);
    // The version of this engine.
    static const char* engineVersion();

    // Asks the system to open an address in its browser. Headless nothing opens: the address is recorded.
    static void OpenURL(const std::string& url);
    // Every address asked since the engine started, in order.
    static const std::vector<std::string>& OpenedURLs();

    // -1 (the default) lets the platform choose; the real-time driver then runs at 60.
    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t fps);
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static bool isFocused();
    static bool isPaused();

    // Asks the engine to end the application at the end of the current frame (or of the next one, when
    // called between frames): the quit event reaches the behaviours, then every object is destroyed.
    static void Quit();
    static bool IsQuitRequested();

private:
    friend class Engine;
    static void Reset(RuntimePlatform platform);
    static void SetFocused(bool value);
    static void SetPaused(bool value);
    static void ClearQuitRequest();
};

}  // namespace engine
