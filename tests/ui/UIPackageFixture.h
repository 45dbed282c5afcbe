#pragma once
// A fresh engine over the program's own assets, with the toolkit's process-wide state (packages, factory,
// strings) cleared before and after, and the program's binders and button extension registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"
#include "ui/binder/UIMgrRegister.h"

namespace ui_test {

class UIPackageTest : public ::testing::Test {
protected:
    explicit UIPackageTest(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer) {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        Clear();
        engine::EngineOptions options;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        options.platform = platform;
        engine = std::make_unique<engine::Engine>(options);
        tween::Tweens::Init();
        UIMgrRegister::AutoRegisterBinder();
    }
    ~UIPackageTest() override {
        Clear();
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    static void Clear() {
        toolkit::UIPackage::RemoveAllPackages();
        toolkit::UIObjectFactory::Clear();
        toolkit::UIPackage::ClearStringsSource();
    }

    static std::shared_ptr<toolkit::UIPackage> Add(const std::string& name) {
        return toolkit::UIPackage::AddPackage("UI/" + name);
    }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace ui_test
