// The cameras on booted programs of several screen sizes: adaptation, conversions, world taps and effects.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/event/EventUtil.h"
#include "platform/engine/Raycasters.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/GRoot.h"
#include "platform/tween/Tweens.h"
#include "services/camera/Camera2DBGAdaptive.h"
#include "services/camera/CameraAdaptive.h"
#include "services/camera/CameraMgr.h"
#include "services/camera/ScreenConst.h"
#include "tests/support/ProgramHarness.h"

namespace {

// Starts a program with the given screen size, which is set before Boot so that the start-up
// already sees it. Each test keeps the result in a local while it works with the cameras.
std::unique_ptr<support::ProgramHarness> BootAt(int32_t width, int32_t height) {
    support::ProgramOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    auto program = std::make_unique<support::ProgramHarness>(options);
    program->Boot();
    return program;
}

TEST(CameraMgrTest, TheCamerasFitTheScreen) {
    struct Case {
        int32_t width, height;
        float size, fov;
        const char* info;
    };
    // The first row is the design size, with a half height of 6.4. 1080x2340 is taller in
    // proportion, so size and field of view grow by (2340 / 1080) / (1280 / 720) = 1.21875, giving
    // 7.8 and 73.125. 1536x2048 is wider in proportion and keeps the design values.
    const Case cases[] = {{720, 1280, 6.4f, 60, "720x1280"},
                          {1080, 2340, 7.8f, 73.125f, "1080x2340"},
                          {1536, 2048, 6.4f, 60, "1536x2048"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Local to the loop body, so one program is destroyed before the next one boots with
        // another size.
        auto program = BootAt(c.width, c.height);
        CameraMgr& cameras = CameraMgr::Instance();
        engine::Camera* main = cameras.mainCamera.Get();
        ASSERT_NE(main, nullptr);
        EXPECT_NEAR(main->orthographicSize, c.size, 1e-4);
        EXPECT_TRUE(main->orthographic);
        engine::Camera* other = cameras.CreateOtherCamera({0, 0, -10}, {0, 0, 0});
        EXPECT_FALSE(other->orthographic);
        EXPECT_NEAR(other->fieldOfView, c.fov, 1e-4);
        EXPECT_EQ(ScreenConst::CurrResolutionInfo(), c.info);
        EXPECT_FLOAT_EQ(ScreenConst::WidthRatio(), c.width / 720.0f);
    }
}

TEST(CameraMgrTest, TheCamerasStandWhereTheyBelong) {
    auto program = BootAt(720, 1280);
    CameraMgr& cameras = CameraMgr::Instance();
    engine::GameObject* root = AppObjConst::CameraGo.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "[Camera]");
    engine::Camera* main = cameras.mainCamera.Get();
    EXPECT_EQ(main, engine::Camera::main());
    EXPECT_EQ(main->transform()->position(), engine::Vector3(100, 100, 0));
    EXPECT_EQ(main->transform()->parent()->gameObject()->name(), "MainCameraPos");
    EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::SolidColor);
    // The camera stands at z 0, so a near plane of -30 lets it also show what lies behind it, from
    // z -30 to 30.
    EXPECT_FLOAT_EQ(main->nearClipPlane, -30);
    EXPECT_FLOAT_EQ(main->farClipPlane, 30);
    EXPECT_FALSE(main->allowHDR);
    engine::Camera* stage = cameras.fguiCamera.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_FLOAT_EQ(stage->depth, 10);
    EXPECT_EQ(stage->transform()->parent()->gameObject()->name(), "UICameraPos");
    EXPECT_EQ(stage->transform()->parent()->position(), engine::Vector3(10000, 10000, 0));
    // Called before uiCamera is read below. The new camera stands at the same point as the parent
    // of the stage camera.
    cameras.CreateUICamera();
    EXPECT_EQ(cameras.uiCamera->transform()->position(), engine::Vector3(10000, 10000, 0));
    // The point is the camera's own position, the middle of its view, hence 0.5.
    EXPECT_NEAR(cameras.UIPosToViewportPoint({10000, 10000, 0}).x, 0.5f, 1e-4);
}

TEST(CameraMgrTest, PointsConvertBetweenWorldScreenAndRoot) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto program = BootAt(w, h);
        CameraMgr& cameras = CameraMgr::Instance();
        // Half of the 720 units of root width, and half of the root's height, is the middle of the
        // screen, where the main camera stands at (100, 100). The height is read from the root
        // instead of being fixed for both screens.
        const engine::Vector3 centre = cameras.UIPosToWorldPos({360, toolkit::GRoot::inst()->height() / 2, 0});
        EXPECT_NEAR(centre.x, 100, 1e-3);
        EXPECT_NEAR(centre.y, 100, 1e-3);
        EXPECT_NEAR(centre.z, 0, 1e-3);
        // Going to UI coordinates drops z, so the round trip is tried with points on the plane z
        // 0.
        for (engine::Vector3 world : {engine::Vector3{101.5f, 98.25f, 0}, engine::Vector3{97, 104, 0}}) {
            const engine::Vector2 ui = cameras.WorldPosToUIPos(world);
            const engine::Vector3 back = cameras.UIPosToWorldPos({ui.x, ui.y, 0});
            EXPECT_NEAR(back.x, world.x, 1e-3);
            EXPECT_NEAR(back.y, world.y, 1e-3);
        }
        const engine::Vector2 corner = cameras.ScreenPosToWorldPosV2({0, 0, 0});
        // The left edge is 3.6 from the centre on both screens, because the size adapts to keep
        // the width: 6.4 * 720 / 1280 = 3.6 and 7.8 * 1080 / 2340 = 3.6.
        EXPECT_NEAR(corner.x, 100 - 3.6f, 1e-3);
        const engine::Vector2 half = CameraMgr::GetCameraScreenHalfSize(cameras.mainCamera.Get());
        EXPECT_NEAR(half.x, 3.6f, 1e-3);
    }
}

TEST(CameraMgrTest, IsPointInViewportAsksTheMainCamera) {
    auto program = BootAt(720, 1280);
    CameraMgr& cameras = CameraMgr::Instance();
    // A null camera stands for the main one, whose view spans x 96.4 to 103.6 and y 93.6 to 106.4.
    // The next point is just inside the lower left corner; the last two lie outside on one axis
    // each.
    EXPECT_TRUE(cameras.IsPointInViewport(nullptr, {98, 97, 0}));
    EXPECT_TRUE(cameras.IsPointInViewport(nullptr, {96.5f, 93.7f, 0}));
    EXPECT_FALSE(cameras.IsPointInViewport(nullptr, {104, 100, 0}));
    EXPECT_FALSE(cameras.IsPointInViewport(nullptr, {100, 90, 0}));
}

TEST(CameraMgrTest, WorldTapsPostTheirStateOnEveryCall) {
    auto program = BootAt(720, 1280);
    std::vector<bool> heard;
    // Added after the boot, so nothing posted during start-up is counted. The payload must be
    // exactly a bool, or any_cast throws.
    AppDispatcher::Instance().AddListener(
        AppMsg::WorldRaycast_EnableChange,
        AppDispatcher::OnEvent::Lambda(&heard, [&](const std::any& p) { heard.push_back(std::any_cast<bool>(p)); }));
    CameraMgr& cameras = CameraMgr::Instance();
    cameras.SetWorldRaycasterEnabled(false);
    cameras.SetWorldRaycasterEnabled(false);
    auto* raycaster = EventUtil::Get2DRaycaster(cameras.mainCamera.Get());
    EXPECT_FALSE(raycaster->enabled());
    cameras.SetWorldRaycasterEnabled(true);
    EXPECT_TRUE(raycaster->enabled());
    // The repeated false is heard twice: the message goes out on each call, not just when the
    // state changes.
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(cameras.mainCamera->gameObject()->GetComponents<engine::Physics2DRaycaster>().size(), 1u);
}

TEST(CameraMgrTest, RaycastersAreAddedOnceAndSwitched) {
    auto program = BootAt(720, 1280);
    engine::Camera* camera = CameraMgr::Instance().mainCamera.Get();
    // The first call may add the component, and the second must return that same one.
    EXPECT_EQ(EventUtil::Get3DRaycaster(camera), EventUtil::Get3DRaycaster(camera));
    EXPECT_EQ(EventUtil::GetUIRaycaster(camera)->eventCamera(), camera);
    EventUtil::Set3DRaycasterEnabled(camera, false);
    EventUtil::SetUIRaycasterEnabled(camera, false);
    EXPECT_FALSE(EventUtil::Get3DRaycaster(camera)->enabled());
    EXPECT_FALSE(EventUtil::GetUIRaycaster(camera)->enabled());
    EXPECT_EQ(EventUtil::Get2DRaycaster(nullptr), nullptr);
}

TEST(CameraMgrTest, ASecondShakeIsIgnoredAndTheCameraEndsWhereItWas) {
    auto program = BootAt(720, 1280);
    program->StepSeconds(1);  // the loading bar's tweens of the start-up have ended
    CameraMgr& cameras = CameraMgr::Instance();
    engine::Transform* t = cameras.mainCamera->transform();
    const engine::Vector3 start = t->localPosition();
    cameras.ShakeGamePlayCamera();
    // Compared again after 0.3 seconds to show that a second shake adds no tween. A start-up tween
    // ending in between would change the count, hence the wait above.
    const size_t tweens = tween::Tweens::ActiveCount();
    program->StepSeconds(0.3);
    EXPECT_TRUE(cameras.isInGamePlayShake);
    EXPECT_NE(t->localPosition(), start);
    cameras.ShakeGamePlayCamera();
    EXPECT_EQ(tween::Tweens::ActiveCount(), tweens);
    // Now 1.1 seconds after the first shake, which has ended and put the camera back exactly,
    // without drift.
    program->StepSeconds(0.8);
    EXPECT_FALSE(cameras.isInGamePlayShake);
    EXPECT_EQ(t->localPosition(), start);
}

TEST(CameraMgrTest, TheGameCameraZoomsBackToTheDesignSize) {
    auto program = BootAt(720, 1280);
    engine::Camera* camera = CameraMgr::Instance().mainCamera.Get();
    camera->orthographicSize = 8;
    CameraMgr::Instance().PanningNearGamePlayCamera();
    // Midway, the size must lie strictly between 8 and 6.4, which rules out a jump; after 0.9
    // seconds in all it has arrived.
    program->StepSeconds(0.4);
    EXPECT_GT(camera->orthographicSize, 6.4f);
    EXPECT_LT(camera->orthographicSize, 8);
    program->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
    camera->orthographicSize = 9;
    // No frame is stepped before the check, so this call sets the size at once instead of
    // animating it.
    CameraMgr::Instance().PanningFarGamePlayCamera();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
}

TEST(CameraMgrTest, ABackgroundCameraWidensToShowTheDevelopmentWidth) {
    auto program = BootAt(1080, 1440);
    engine::GameObject* go = engine::GameObject::Create("BG");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2;
    go->AddComponent<Camera2DBGAdaptive>();
    program->StepFrames(1);
    // The screen's width is 0.75 of its height, so the size becomes about 4.267 and the half width
    // 4.267 * 0.75 = 3.2, which shows 6.4 units across whatever size was set before.
    EXPECT_NEAR(camera->orthographicSize, 6.4f / (2 * 0.75f), 1e-4);
    // A size set after the adaptation is left alone on the next frame.
    camera->orthographicSize = 6;
    engine::GameObject::Create("BG2")->AddComponent<engine::Camera>()->orthographicSize = 6;
    program->StepFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

}  // namespace
