/*
 * Checks how a screen tap travels to a world object, and that heavy timers exist and are remade.
 * The fixture places a block in front of the main camera with a click listener that counts presses
 * in downs. TapBlock sends a tap through the toolkit's router first and then steps a frame, so the
 * tests can compare who took the tap with whether the block heard it.
 */
#include <gtest/gtest.h>

#include "framework/event/ClickListener.h"
#include "framework/event/UIPointerUtil.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/TapRouter.h"
#include "services/camera/CameraMgr.h"
#include "tests/ui/UITestSupport.h"

namespace ui_test {
namespace {

class WorldTapTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        program->StepFrames(3);
        // World taps come on as the main menu and the level's start animation switch them.
        CameraMgr::Instance().SetWorldRaycasterEnabled(true);
        camera = CameraMgr::Instance().mainCamera.Get();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 c = camera->transform()->position();
        block = engine::GameObject::Create("Block");
        // Sharing the camera's x and y puts the block in the middle of its view.
        block->transform()->SetPosition({c.x, c.y, 0});
        ClickListener* listener = ClickListener::GetForm2D(block, true);
        // Asking again must hand back the listener already on the block, or the handler added
        // below could sit on a different one.
        ASSERT_EQ(ClickListener::GetForm2D(block, true), listener);
        listener->onClickDown += [this](engine::PointerEventData&) { ++downs; };
        program->StepFrames(1);
    }

    // Taps the block's screen point through the toolkit's router and runs the frame that delivers it.
    toolkit::GObject* TapBlock() {
        const engine::Vector3 s = camera->WorldToScreenPoint(block->transform()->position());
        // Camera screen points count y from the bottom and the router from the top, so y is
        // flipped: on a screen 1000 high, 300 becomes 700.
        toolkit::GObject* taker =
            toolkit::TapRouter::TapScreen({s.x, static_cast<float>(engine::Screen::height()) - s.y});
        program->StepFrames(1);
        return taker;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* block = nullptr;
    int downs = 0;
};

TEST_F(WorldTapTest, ATapOnABlockReachesItsListenerOnlyWhileWorldTapsAreOn) {
    EXPECT_EQ(TapBlock(), nullptr);
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(UIPointerUtil::IsPointerOnUI());

    CameraMgr::Instance().SetWorldRaycasterEnabled(false);
    TapBlock();
    EXPECT_EQ(downs, 1);
    CameraMgr::Instance().SetWorldRaycasterEnabled(true);
    TapBlock();
    EXPECT_EQ(downs, 2);
}

TEST_F(WorldTapTest, AnEmptyWindowAboveTheBlockSwallowsTheTapOnlyWithAMask) {
    for (const bool masked : {false, true}) {
        auto window = Open({.name = masked ? "Masked" : "Empty", .assetName = "com_b", .declare = [masked](UIInfo& i) {
                                i.isNeedUIMask = masked;
                                i.layerType = UILayerType::Top;
                            }});
        program->StepFrames(2);
        // SetUp and the earlier pass share this counter, so it restarts for each window.
        downs = 0;
        EXPECT_EQ(TapBlock(), masked ? window->uiMask.get() : nullptr) << masked;
        EXPECT_EQ(UIPointerUtil::IsPointerOnUI(), masked);
        EXPECT_EQ(downs, masked ? 0 : 1) << masked;
        window->Close();
    }
}

TEST_F(WorldTapTest, HeavyTimersExistAfterStartUpAndTheGameplayOneIsRemade) {
    ASSERT_NE(TimerUtil::GlobalHeavyTimer(), nullptr);
    EXPECT_EQ(TimerUtil::GlobalHeavyTimer()->gameObject()->name(), "HeavyTimers");
    HeavyTimer* gameplay = TimerUtil::GamePlayHeavyTimer();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(TimerUtil::GamePlayHeavyTimer(), gameplay);
    int fired = 0;
    // Due after 0.1 seconds, but its timer object is destroyed first; stepping 0.5 seconds below
    // shows that the callback died with it and was not carried over.
    gameplay->AddTimer("t", 0.1f, [&] { ++fired; });
    gameplay->Destroy();
    HeavyTimer* again = TimerUtil::GamePlayHeavyTimer();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, gameplay);
    program->StepSeconds(0.5);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace ui_test
