#pragma once
// What main() does, in pieces the test harness reuses: read the command line, find the data folder, load the
// settings, and build the engine the program runs on.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/native/SimulatedDevice.h"

namespace app {

struct ProgramOptions {
    std::string dataDir;       // empty: the default data folder
    std::string settingsFile;  // empty: settings.json in the data folder, when present
    int64_t frames = -1;       // negative: run until the application quits
};

constexpr const char* kUsage = "usage: glimwick [--data-dir DIR] [--settings FILE] [--frames N]";

// Reads the arguments after the program name; false with `error` set on anything it does not understand. A
// relative --data-dir is made absolute against the working folder, so that every reader of the data folder (the
// store, the log files) agrees on it.
bool ParseArguments(int argc, const char* const argv[], ProgramOptions& options, std::string& error);

// $XDG_DATA_HOME/glimwick, else ~/.local/share/glimwick (the folder when --data-dir is not given). A relative
// XDG_DATA_HOME is not valid and is passed over.
std::string DefaultDataDir();

// The packaged resources root: $GLIMWICK_ASSETS, else the source tree's assets/ this build was made from.
std::string AssetsDir();
// The resources generated at build time (the packed configuration): $GLIMWICK_GENERATED_ASSETS, else the
// build folder's generated-assets/.
std::string GeneratedAssetsDir();

// Loads the settings into Settings::Current(): the given file (which must exist), else settings.json in the
// data folder when present, then the environment. False with `error` set when the file is unusable or a value is
// refused.
bool LoadSettings(const std::string& dataDir, const std::string& settingsFile, std::string& error);

// The engine options of a program run over `dataDir`. The program believes it runs on Android: its Android side
// is the simulated device.
engine::EngineOptions EngineOptionsFor(const std::string& dataDir);
// The engine of a program run over `dataDir`.
std::unique_ptr<engine::Engine> CreateEngine(const std::string& dataDir);

// Makes the simulated device the program's Android side: the product's method prefix and package id, the
// language of the setting "DeviceLanguage", callbacks to "[Channel]". Done before the load hook.
std::shared_ptr<native::SimulatedDevice> ConnectSimulatedDevice();

// The engine's load hook, run once after the engine is made and before its first frame: the template component
// types of the canvas layer and of the reward pages, then the whole start-up chain of the game. Its errors are not
// caught: start-up stops with them.
void RunLoadHook();

}  // namespace app
