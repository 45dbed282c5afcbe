/*
 * Provides the fixture that starts a new engine for each test and ends it afterwards, with a
 * shorthand for creating named objects.
 */
#pragma once
// A running engine on a fresh temporary data folder, for the engine-helper tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine_util_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        // Drops lines captured by earlier tests, so error counts start at zero. Anything the
        // engine logs while starting is still captured.
        engine::Debug::ClearCaptured();
        engine::EngineOptions options;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        theEngine = std::make_unique<engine::Engine>(options);
    }

    void TearDown() override { theEngine.reset(); }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    std::unique_ptr<engine::Engine> theEngine;
};

}  // namespace engine_util_test
