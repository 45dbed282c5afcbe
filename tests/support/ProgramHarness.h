#pragma once
// The whole program booted as app/ boots it: a fresh data folder, the settings (the defaults, the environment and
// the test's overrides), the engine on a simulated clock and the simulated device as the Android side, then the
// engine's load hook. Tests step frames or seconds and read the log, the object tree and what the device received.
//
//   support::ProgramHarness program;           // engine and device ready, nothing started
//   program.Boot();                            // the load hook: the whole start-up chain
//   program.StepFrames(3);
//   EXPECT_TRUE(program.Logged("[Application]StartUpGameMain"));
//   program.Quit();                            // the quit path, as the engine's end of the application
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SimulatedDevice.h"
#include "platform/toolkit/GObject.h"

namespace support {

struct ProgramOptions {
    // The platform the program believes it runs on, as app/ sets it.
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    int32_t screenWidth = 720;
    int32_t screenHeight = 1280;
    // Settings set after the defaults and the environment.
    std::map<std::string, std::string> settings;
    // Packaged files replaced for this program: path under the assets root (with extension) -> content. With any,
    // the program runs on a copy of the assets.
    std::map<std::string, std::string> assetFiles;
    // The simulated wall clock at start, in Unix milliseconds.
    int64_t nowUnixMs = 1'700'000'000'000;
    // Off, Boot lets go of the retry window's controller, so that a program with no server to reach (its login
    // keeps failing) never opens the window over what a test looks at. On for the tests of that window.
    bool retryWindow = false;
};

class ProgramHarness {
public:
    explicit ProgramHarness(ProgramOptions options = {});
    // Runs the quit path when the program started and has not quit, then removes the engine, the data folder and
    // the process-wide state the program left.
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // The engine's load hook. Its errors reach the caller, as they end start-up.
    void Boot();

    static constexpr float kFrameSeconds = 1.0f / 60;
    void StepFrames(int32_t frames, float dt = kFrameSeconds);
    // Frames of dt until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, float dt = kFrameSeconds);
    // From now on every frame waits, in real time, until `quiet` holds (for the development server: every message
    // the link carried has been read and answered) before it runs, so that what happens at a simulated time never
    // depends on the machine's speed. A link that stays busy for 10 s fails the step with std::runtime_error. An
    // empty function stops the waiting.
    void StepWhenQuiet(std::function<bool()> quiet) { quiet_ = std::move(quiet); }

    // Asks the engine to end the application and runs the frame that ends it.
    void Quit();

    // Every log line since the harness was made, in order.
    std::vector<std::string> Log() const;
    bool Logged(const std::string& part) const;
    // The position of the first line containing `part` at or after `from`; -1 when there is none.
    int64_t LineOf(const std::string& part, int64_t from = 0) const;

    // The names of the root objects in their order.
    std::vector<std::string> RootNames() const;

    // Taps the centre of the toolkit object at `path` (child names from the toolkit root, joined by "."), through
    // the tap router: an object drawn above it takes the tap instead. Returns the object that took it; null when
    // the path names nothing or the tap went to the engine.
    toolkit::GObject* TapUI(const std::string& path);

    // The engine-UI pages, by paths of object names from the page root (the reward layer's, RwUIToolCtrl's) joined
    // by "/" ("HelpPrefab(Clone)/okBtn"). A path that names nothing does nothing and gives nothing.
    //
    // TapPage taps the centre of the element through the toolkit's tap router (so a toolkit object drawn above it
    // takes the tap), runs the frame that delivers the touch, and returns the object whose click handlers ran;
    // null for none (also when that object destroyed itself).
    engine::GameObject* TapPage(const std::string& path);
    // Drags from the element's centre by (dx, dy) page units (y upwards) in one frame; false when the toolkit
    // took the touch.
    bool DragPage(const std::string& path, float dx, float dy);
    // Taps the element to focus its input field, then types the text and Return in the next frame; false when no
    // input field got the focus.
    bool TypePage(const std::string& path, const std::string& text);
    // The text of the element's input field, text mesh or text, in that order; empty when it has none.
    std::string PageText(const std::string& path) const;
    // The pages open now (the page root's children), oldest first.
    std::vector<std::string> OpenPages() const;
    engine::GameObject* PageRoot() const;
    engine::GameObject* FindPage(const std::string& path) const;

    // The windows open now: their uiName by layer name, oldest first.
    std::map<std::string, std::vector<std::string>> OpenWindows() const;

    engine::Engine& Engine() { return *engine_; }
    native::SimulatedDevice& Device() { return *device_; }
    const std::string& DataDir() const { return dataDir_; }
    bool Booted() const { return booted_; }

private:
    std::string MakeAssetsCopy(const std::map<std::string, std::string>& files);
    // The screen point (pixels, y upwards) at the centre of the element; false when it has no rect.
    bool PageCentre(const std::string& path, engine::Vector2& screen) const;
    void Tick(float dt);

    std::string dataDir_;
    std::string assetsCopy_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<native::SimulatedDevice> device_;
    bool booted_ = false;
    bool retryWindow_ = false;
    std::function<bool()> quiet_;
};

// Puts back the process-wide state a program changes (switches, written constants, quit flags, managers and
// modules, dispatcher listeners), as a new process would have it.
void ResetProcessState();

}  // namespace support
