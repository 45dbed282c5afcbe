// glimwick: the game client on the headless engine, driven in real time.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/Program.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RealTimeDriver.h"

namespace {
engine::RealTimeDriver* g_driver = nullptr;

void OnSignal(int) {
    if (g_driver)
        g_driver->RequestStop();
}
}  // namespace

int main(int argc, char** argv) {
    app::ProgramOptions options;
    std::string error;
    if (!app::ParseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "glimwick: %s\n%s\n", error.c_str(), app::kUsage);
        return 2;
    }
    if (options.dataDir.empty())
        options.dataDir = app::DefaultDataDir();
    if (!app::LoadSettings(options.dataDir, options.settingsFile, error)) {
        std::fprintf(stderr, "glimwick: %s\n", error.c_str());
        return 2;
    }
    try {
        auto engine = app::CreateEngine(options.dataDir);
        engine::RealTimeDriverOptions driverOptions;
        driverOptions.maxFrames = options.frames;
        engine::RealTimeDriver driver(*engine, driverOptions);
        g_driver = &driver;
        engine::Debug::Log("[glimwick]Start data folder: " + options.dataDir);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        const int64_t frames = driver.Run();
        g_driver = nullptr;
        engine::Debug::Log("[glimwick]Quit after " + std::to_string(frames) + " frames");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimwick: %s\n", e.what());
        return 1;
    }
    return 0;
}
