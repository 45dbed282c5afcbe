#pragma once
// A fresh engine per test with the tween runner ready; frames of 0.1 s by default.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        tween::Tweens::Init();
    }
    ~TweenTest() override {
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine->Tick(dt);
    }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace tween_test
