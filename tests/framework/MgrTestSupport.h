/*
 * Sets up in an order where each step needs the one before: the temporary folder, the engine that
 * uses it, then the root object. A derived fixture that overrides SetUp or TearDown must call the
 * ones here, doing its own clean-up before the base TearDown while the engine still runs.
 */
#pragma once
// A running engine with a fresh data folder and the "[EngineSingleton]" root, for the manager, singleton,
// timer and log tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace mgr_test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-mgr-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so after this call pattern holds the
        // path of the new folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        theEngine = std::make_unique<engine::Engine>(options);
        engineSingleton = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
        AppObjConst::EngineSingletonGo = engineSingleton;
    }

    void TearDown() override {
        theEngine.reset();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            theEngine->Tick(dt);
    }

    // The captured engine log lines of one kind, in order.
    static std::vector<std::string> Lines(engine::LogType type) {
        std::vector<std::string> lines;
        for (const auto& entry : engine::Debug::Captured()) {
            if (entry.type == type)
                lines.push_back(entry.condition);
        }
        return lines;
    }

    std::string dataDir;
    std::unique_ptr<engine::Engine> theEngine;
    engine::GameObject* engineSingleton = nullptr;
};

}  // namespace mgr_test
