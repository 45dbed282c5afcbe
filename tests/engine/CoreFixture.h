#pragma once
// A fresh engine per test, with a record of the steps that test behaviours go through.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine_test {

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    }
    ~CoreTest() override {
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            engine->Tick(dt);
    }

    static bool Logged(const std::string& part) {
        for (const std::string& line : engine::Debug::CapturedLines()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Outlives the engine, whose teardown still reports destroy steps.
    std::vector<std::string> r;
    std::unique_ptr<engine::Engine> engine;
};

// Appends "<name>.<Step>" to a shared record for every step it hears.
class Recorder : public engine::Behaviour {
public:
    Recorder() = default;
    void Init(std::vector<std::string>* record) { log = record; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& step) {
        if (log)
            log->push_back(name() + "." + step);
    }

    std::vector<std::string>* log = nullptr;
};

// A recorder that skips the per-frame steps, for tests about the other events.
class QuietRecorder : public Recorder {
public:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// Adds a recorder that is wired to the record before its wake step runs.
template <typename T = Recorder>
T* AddRecorder(engine::GameObject* go, std::vector<std::string>* record) {
    return static_cast<T*>(go->AttachComponent(std::make_unique<T>(),
                                               [record](engine::Component& c) { static_cast<T&>(c).Init(record); }));
}

}  // namespace engine_test
