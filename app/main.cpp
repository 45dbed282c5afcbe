// glimwick: the game client on the headless engine, driven in real time.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>

#include "app/ConsoleInput.h"
#include "app/Program.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThreadExecutor.h"
#include "platform/engine/RealTimeDriver.h"

namespace {
engine::RealTimeDriver* g_driver = nullptr;

// The console reader outlives the engine (it blocks on standard input), so it reaches the engine only through
// this guarded pointer, which main() clears before the engine goes.
std::mutex g_inputMutex;
engine::MainThreadExecutor* g_inputTarget = nullptr;

// Console lines take one frame each, so each is posted for the frame after the one in progress.
void PostInput(std::function<void()> command) {
    std::lock_guard<std::mutex> lock(g_inputMutex);
    if (g_inputTarget)
        g_inputTarget->PostNextFrame(std::move(command));
}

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
        auto device = app::ConnectSimulatedDevice();
        engine::RealTimeDriverOptions driverOptions;
        driverOptions.maxFrames = options.frames;
        engine::RealTimeDriver driver(*engine, driverOptions);
        g_driver = &driver;
        engine::Debug::Log("[glimwick]Start data folder: " + options.dataDir);
        app::RunLoadHook();
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        {
            std::lock_guard<std::mutex> lock(g_inputMutex);
            g_inputTarget = &engine->GetMainThreadExecutor();
        }
        app::StartConsoleInput(std::cin, PostInput);
        const int64_t frames = driver.Run();
        {
            std::lock_guard<std::mutex> lock(g_inputMutex);
            g_inputTarget = nullptr;
        }
        g_driver = nullptr;
        engine::Debug::Log("[glimwick]Quit after " + std::to_string(frames) + " frames");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimwick: %s\n", e.what());
        return 1;
    }
    return 0;
}
