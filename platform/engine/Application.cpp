/*
 * Holds the application's facts and flags in one process-wide object that every accessor reaches
 * through State(). The setters only record: opening an address, asking to quit or changing focus
 * stores a value here and calls nothing else. Reset puts the whole object back to its defaults,
 * apart from the platform it is given.
 */
#include "platform/engine/Application.h"

namespace engine {

namespace {
// The initialisers are also what Reset restores, so a field added here is reset without further
// code.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = "1.0";
    std::string identifier;
    std::string productName;
    std::string companyName;
    std::vector<std::string> openedURLs;
    int32_t targetFrameRate = -1;
    bool runInBackground = false;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
};

ApplicationState& State() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static ApplicationState state;
    return state;
}
}  // namespace

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

// Compares with the editor values one by one, since the enumeration's numbers keep them in no
// common range. A new editor platform has to be added here.
bool Application::isEditor() {
    RuntimePlatform p = State().platform;
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor || p == RuntimePlatform::LinuxEditor;
}

bool Application::isMobilePlatform() {
    RuntimePlatform p = State().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isPlaying() {
    return true;
}

const std::string& Application::version() {
    // The reference is to the live string, so a later SetVersion or Reset changes what its holder
    // sees. The other string getters behave alike.
    return State().version;
}
void Application::SetVersion(const std::string& version) {
    State().version = version;
}
const std::string& Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(const std::string& identifier) {
    State().identifier = identifier;
}

const std::string& Application::productName() {
    return State().productName;
}
void Application::SetProductName(const std::string& name) {
    State().productName = name;
}
const std::string& Application::companyName() {
    return State().companyName;
}
void Application::SetCompanyName(const std::string& name) {
    State().companyName = name;
}
const char* Application::engineVersion() {
    return "1.0.0-headless";
}

void Application::OpenURL(const std::string& url) {
    // Repeated addresses are kept as separate entries. Growing the list may move its strings, so
    // don't hold a reference to an element across this call.
    State().openedURLs.push_back(url);
}
const std::vector<std::string>& Application::OpenedURLs() {
    return State().openedURLs;
}

int32_t Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int32_t fps) {
    State().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return State().runInBackground;
}
void Application::SetRunInBackground(bool value) {
    State().runInBackground = value;
}

bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}

void Application::Quit() {
    // Just a flag: the caller carries on, and asking twice is the same as asking once. It stays
    // set until ClearQuitRequest or Reset.
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::Reset(RuntimePlatform platform) {
    // The platform must be set after this assignment, which would otherwise put it back to
    // LinuxPlayer. The recorded addresses and a pending quit request go too.
    State() = ApplicationState{};
    State().platform = platform;
}

void Application::SetFocused(bool value) {
    State().focused = value;
}
void Application::SetPaused(bool value) {
    State().paused = value;
}
void Application::ClearQuitRequest() {
    State().quitRequested = false;
}

}  // namespace engine
