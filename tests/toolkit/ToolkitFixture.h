#pragma once
// A fresh engine per test over a temporary assets folder, with the toolkit's process-wide state cleared
// before and after: packages, factory entries, the root, the strings source and the stage switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"
#include "tests/engine/TempFolder.h"

namespace toolkit_test {

inline void ClearToolkit() {
    toolkit::UIPackage::RemoveAllPackages();
    toolkit::UIObjectFactory::Clear();
    toolkit::UIPackage::ClearStringsSource();
    toolkit::UIConfig::Reset();
    toolkit::FontManager::Clear();
    toolkit::Stage::touchEnabled = true;
    toolkit::Stage::touchOnUI = false;
    if (toolkit::GRoot::Exists())
        toolkit::GRoot::inst()->Dispose();
}

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        Start(720, 1280);
    }
    ~ToolkitTest() override {
        ClearToolkit();
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    void Start(int32_t width, int32_t height) {
        ClearToolkit();
        engine.reset();
        engine::EngineOptions options;
        options.assetsDir = assets.Path();
        options.screenWidth = width;
        options.screenHeight = height;
        engine = std::make_unique<engine::Engine>(options);
        tween::Tweens::Init();
    }

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine->Tick(dt);
    }

    engine_test::TempFolder assets;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace toolkit_test
