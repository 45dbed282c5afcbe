/*
 * Carries a run from its command line to the start of the game. Arguments are checked first, then
 * the settings fill the shared Settings::Current(), which connecting the simulated device reads,
 * so loading has to come before connecting. The folder lookups prefer an environment variable and
 * fall back to a path of their own. Bad arguments and unusable settings are reported as false with
 * a message for the caller to print.
 */
#include "app/Program.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/app/AppObjConst.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/launcher/MainLauncher.h"
#include "framework/settings/Settings.h"
#include "platform/canvas/CanvasComponents.h"
#include "rewards/page/RwPageComponents.h"

namespace app {

namespace {
// Moves the caller's index onto the value, so the loop's own increment then passes it: with
// "--frames 60" at index 1, i is left at 2. The next word is taken whatever it looks like, even
// another option.
bool TakeValue(int argc, const char* const argv[], int& i, std::string& value, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    value = argv[++i];
    return true;
}
}  // namespace

// Options are filled in as they are read: a repeated option keeps its last value, and after a
// false return the earlier ones may already be changed.
bool ParseArguments(int argc, const char* const argv[], ProgramOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--data-dir") {
            if (!TakeValue(argc, argv, i, options.dataDir, error))
                return false;
            // An empty folder has to be refused here, because main() reads an empty dataDir as the
            // option not being given and would use the default.
            if (options.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            // The overload with an error code turns a failure into a message instead of an
            // exception.
            std::error_code ec;
            const std::filesystem::path absolute = std::filesystem::absolute(options.dataDir, ec);
            if (ec) {
                error = "--data-dir " + options.dataDir + ": " + ec.message();
                return false;
            }
            // Normalising works on the text alone and keeps a final slash: "/tmp/a/../b/" becomes
            // "/tmp/b/", and the loop below makes it "/tmp/b". Its size test leaves the root "/"
            // whole.
            options.dataDir = absolute.lexically_normal().string();
            while (options.dataDir.size() > 1 && options.dataDir.back() == '/')
                options.dataDir.pop_back();
        } else if (arg == "--settings") {
            if (!TakeValue(argc, argv, i, options.settingsFile, error))
                return false;
        } else if (arg == "--frames") {
            if (!TakeValue(argc, argv, i, value, error))
                return false;
            int64_t frames = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // The end check refuses "10x" and the error code refuses an empty or overflowing
            // value. Zero and negatives are refused because a negative count is the default that
            // means no limit.
            if (ec != std::errc() || end != value.data() + value.size() || frames <= 0) {
                error = "--frames needs a positive whole number, not '" + value + "'";
                return false;
            }
            options.frames = frames;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    // Testing the first character for a slash also passes over a variable that is set but empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/glimwick";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/glimwick";
    // With neither variable usable the folder depends on the working directory, so a start from
    // elsewhere uses another data folder.
    return (std::filesystem::current_path() / ".glimwick").string();
}

std::string AssetsDir() {
    // A variable that is set but empty counts as not set, here and in GeneratedAssetsDir.
    if (const char* env = std::getenv("GLIMWICK_ASSETS"); env && *env)
        return env;
    return GLIMWICK_ASSETS_DIR;
}

std::string GeneratedAssetsDir() {
    if (const char* env = std::getenv("GLIMWICK_GENERATED_ASSETS"); env && *env)
        return env;
    return GLIMWICK_GENERATED_ASSETS_DIR;
}

bool LoadSettings(const std::string& dataDir, const std::string& settingsFile, std::string& error) {
    Settings& settings = Settings::Current();
    // Starts from the defaults, so a second call in one process keeps nothing from the first.
    // After a failure the earlier settings are gone too.
    settings = Settings();
    if (!settingsFile.empty()) {
        if (!settings.LoadFile(settingsFile, error))
            return false;
    } else {
        const std::string inDataDir = dataDir + "/settings.json";
        // A missing settings.json is no error and leaves the defaults, but one that exists and
        // cannot be loaded stops the start.
        if (std::filesystem::exists(inDataDir) && !settings.LoadFile(inDataDir, error))
            return false;
    }
    return settings.LoadEnvironment(error);
}

engine::EngineOptions EngineOptionsFor(const std::string& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = AssetsDir();
    options.generatedAssetsDir = GeneratedAssetsDir();
    options.platform = engine::RuntimePlatform::Android;
    return options;
}

std::unique_ptr<engine::Engine> CreateEngine(const std::string& dataDir) {
    return std::make_unique<engine::Engine>(EngineOptionsFor(dataDir));
}

std::shared_ptr<native::SimulatedDevice> ConnectSimulatedDevice() {
    native::DeviceOptions device;
    device.apiPrefix = AppProjectInfo::SDKApiPrefix;
    // Read once at this point, so LoadSettings must have run before; a later change of the setting
    // does not alter these options.
    device.language = Settings::Current().Get("DeviceLanguage");
    device.packageName = AppProjectInfo::PackageName;
    device.callbackObject = AppObjConst::Channel;
    return native::SimulatedDevice::Connect(device);
}

void RunLoadHook() {
    // The template component types come first: the start-up already builds pages from templates.
    canvas::RegisterComponents();
    RwPageComponents::Register();
    MainLauncher::Main();
}

}  // namespace app
