#pragma once
// A fresh engine per test with the canvas layer's types registered, an event system, and one overlay canvas
// ("Canvas": the toolkit's content scale, a graphic raycaster) to build pages on. Pages are built from template
// descriptions or by hand; taps and drags are the engine's touches at screen points (pixels, y upwards).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RectTransformUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Raycasters.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"
#include "tests/engine/TempFolder.h"

namespace canvas_test {

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        canvas::RegisterComponents();
        Start(720, 1280);
    }
    ~CanvasTest() override {
        ClearToolkit();
        engine.reset();
        engine::Debug::SetConsoleOutput(true);
    }

    static void ClearToolkit() {
        toolkit::UIPackage::RemoveAllPackages();
        toolkit::Stage::touchEnabled = true;
        toolkit::Stage::touchOnUI = false;
        if (toolkit::GRoot::Exists())
            toolkit::GRoot::inst()->Dispose();
    }

    // A new engine with the screen of that size, an event system and the overlay canvas.
    void Start(int32_t width, int32_t height) {
        ClearToolkit();
        engine.reset();
        engine::EngineOptions options;
        options.assetsDir = assets.Path();
        options.screenWidth = width;
        options.screenHeight = height;
        engine = std::make_unique<engine::Engine>(options);
        tween::Tweens::Init();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::InputEventSystem>();
        module = events->AddComponent<engine::StandardInputModule>();
        root = MakeCanvas("Canvas", 0);
    }

    // An overlay canvas at the toolkit's content scale, with its raycaster.
    engine::GameObject* MakeCanvas(const std::string& name, int32_t sortingOrder) {
        engine::GameObject* go = canvas::RectTransform::CreateObject(name);
        auto* c = go->AddComponent<canvas::Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<canvas::CanvasScaler>();
        go->AddComponent<engine::GraphicRaycaster>();
        return go;
    }

    // A rect object under `parent`, placed by anchors at one point, with an Image when `image`.
    static engine::GameObject* Put(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size, bool image = true) {
        engine::GameObject* go = canvas::RectTransform::CreateObject(name, parent);
        auto* rt = canvas::RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        if (image)
            go->AddComponent<canvas::Image>();
        return go;
    }

    engine::GameObject* Build(const nlohmann::json& description, engine::GameObject* parent) {
        return engine::Instantiate(*engine::BuildTemplate(description), parent ? parent->transform() : nullptr);
    }

    // The topmost object under a screen point, through the event system.
    static engine::GameObject* TopAt(engine::Vector2 screen) {
        engine::PointerEventData data(engine::InputEventSystem::current());
        data.position = screen;
        std::vector<engine::RaycastResult> hits;
        engine::InputEventSystem::current()->RaycastAll(data, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }

    static engine::Vector2 Centre(engine::GameObject* go) {
        return canvas::RectTransformUtility::ScreenRect(*canvas::RectTransform::Of(go)).center();
    }

    // A tap at the screen point, delivered in the next frame.
    void Tap(engine::Vector2 screen) {
        engine::Touch touch;
        touch.position = screen;
        touch.phase = engine::TouchPhase::Began;
        engine::Input::InjectTouch(touch);
        touch.phase = engine::TouchPhase::Ended;
        engine::Input::InjectTouch(touch);
        Frames(1);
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

    engine_test::TempFolder assets;
    std::unique_ptr<engine::Engine> engine;
    engine::StandardInputModule* module = nullptr;
    engine::GameObject* root = nullptr;
};

}  // namespace canvas_test
