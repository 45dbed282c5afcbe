/*
 * Provides the fixture and helpers for tests of resource loading. SetUp writes the resource files
 * first, then starts the engine on that folder, creates the root object and initializes the timer
 * and load pipeline managers. Tests call Res() to load and Frames to move asynchronous work
 * forward, then compare Errors() with the text from Missing. TearDown undoes this in reverse and
 * also resets static state, since that would otherwise carry over into the next test.
 */
#pragma once
// A running engine on packaged resources written by the test, with the "[EngineSingleton]" root and the timer,
// routine and resource managers fresh for each test; the managers are disposed before the engine goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/mgr/SingletonMono.h"
#include "framework/routine/CoroutineMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneSwitchMgr.h"
#include "framework/timer/TimerMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/res/LoadPipelineMgr.h"
#include "services/res/ResMgr.h"
#include "services/res/ResourcesLoader.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace res_test {

// Builds the first 26 bytes of a PNG: signature, chunk length 13, IHDR, width, height, bit depth 8
// and colour type 6. The rest of the chunk and the pixels are absent, so it serves code that reads
// the size but can't be decoded as a picture.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    // Big-endian, as PNG requires: 64 becomes the bytes 00 00 00 40. The braces build the string
    // from four characters, so zero bytes are kept.
    const auto be = [](uint32_t v) {
        return std::string{char((v >> 24) & 0xff), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + "\x08\x06";
}

// A sprite path as the program stores it: a template whose sprite renderer carries the picture.
inline void WriteSpriteTemplate(const engine_test::TempFolder& root, const std::string& path, uint32_t size) {
    // Picture and template share one path and differ in extension: Circle gives Circle.png and
    // Circle.prefab.json, and the sprite field names the path without one.
    root.Write(path + ".png", PngHeader(size, size));
    root.Write(path + ".prefab.json",
               R"({"components":[{"type":"SpriteRenderer","fields":{"sprite":")" + path + R"("}}]})");
}

class ResTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        root.Write("Prefab/Block.prefab.json", R"({"name":"Block","children":[{"name":"Face"}]})");
        root.Write("Prefab/Board.prefab.json", R"({"name":"Board"})");
        WriteSpriteTemplate(root, "Sprite/Block/star_1", 64);
        WriteSpriteTemplate(root, "Circle", 32);
        root.Write("Audio/click.audio.json", R"({"length":0.25})");
        root.Write("Data/Table.txt", "table");
        root.Write("Shader/UI/Image.shader.json", R"({"name":"FairyGUI/Image"})");
        root.Write("Shader/UI/Text.shader.json", R"({"name":"FairyGUI/Text"})");
        for (int i = 0; i < 12; ++i)
            root.Write("Data/Entry" + std::to_string(i) + ".txt", "entry");
        engine::EngineOptions options;
        options.assetsDir = root.Path();
        theEngine = std::make_unique<engine::Engine>(options);
        AppObjConst::EngineSingletonGo = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
        TimerMgr::Instance()->Init();
        LoadPipelineMgr::Instance().Init();
    }

    void TearDown() override {
        // The HasInstance guards keep TearDown from asking for a manager the test never used.
        if (SceneMgr::HasInstance())
            SceneMgr::Instance().Dispose();
        if (LoadPipelineMgr::HasInstance())
            LoadPipelineMgr::Instance().Dispose();
        if (ResMgr::HasInstance())
            ResMgr::Instance().Dispose();
        ResMgr::DisposeLoader();
        // These static hooks can hold lambdas that refer to local variables of the finished test,
        // so they must not survive it.
        ResMgr::InitPermanentGraphics = nullptr;
        ResMgr::InitPermanentAudioClip = nullptr;
        SceneMgr::SwitchSceneCloseAllUI = nullptr;
        AppDispatcher::Instance().Clear();
        theEngine.reset();
        // Cleared after the engine is gone, so a flag set during its shutdown doesn't reach the
        // next test.
        SingletonMono<ResourcesLoader>::IsAppQuit = false;
        SingletonMono<CoroutineMgr>::IsAppQuit = false;
        SingletonMono<SceneSwitchMgr>::IsAppQuit = false;
        SingletonMono<TimerMgr>::IsAppQuit = false;
        engine::Debug::SetConsoleOutput(true);
    }

    // Advances the engine by n ticks of dt each; asynchronous loads deliver during these calls.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            theEngine->Tick(dt);
    }

    static ResMgr& Res() { return ResMgr::Instance(); }
    static std::vector<std::string> Errors() { return support::ErrorLines(); }
    // The exact error line for a miss; it has to match the loader's wording character for
    // character.
    static std::string Missing(const std::string& path) { return "[ResourcesLoader]Load Asset Is Null:" + path; }

    // Declared before theEngine: members are destroyed in reverse order, so the folder outlasts
    // the engine.
    engine_test::TempFolder root;
    std::unique_ptr<engine::Engine> theEngine;
};

}  // namespace res_test
