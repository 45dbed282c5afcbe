/*
 * Checks the shorthand helpers for transforms, colours, sibling order and layer masks, and the
 * wait objects that coroutines share. The transform tests work on one object made anew for each
 * test and read the result back from the object itself, so parent offsets and angle ranges show.
 * The coroutine test drives the engine by hand with Tick and switches the time scale to tell game
 * time from real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "EngineUtilTestSupport.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Time.h"
#include "services/engine/ComponentChainExtend.h"
#include "services/engine/LayerMaskConst.h"
#include "services/engine/LayerMaskUtil.h"
#include "services/engine/TransformExtend.h"
#include "services/engine/YieldConst.h"

namespace engine_util_test {
namespace {

class TransformExtendTest : public EngineTest {
protected:
    engine::Transform* tran = nullptr;
    void SetUp() override {
        // The base setup has to come first, because Make needs the running engine.
        EngineTest::SetUp();
        tran = Make("Spinner")->transform();
    }
};

// A rotation keeps the angle it was made from in its sign: 270 and -90 turn alike but give opposite
// quaternions, and so do 360 and 720.
TEST_F(TransformExtendTest, LocalAnglesAreBroughtIntoRangeWorldAnglesAreNot) {
    struct Case {
        float degrees;
        bool local;
        float expectedAngle;
    };
    // The local setter brings -90 to 270 and 720 to 360, and leaves 360 as it is instead of
    // turning it into 0. The world setter keeps -90.
    for (const Case& c : {Case{-90, true, 270}, Case{720, true, 360}, Case{360, true, 360}, Case{-90, false, -90},
                          Case{45, true, 45}}) {
        SCOPED_TRACE(c.degrees);
        if (c.local)
            TransformExtend::SetLocalEulerAngleZ(tran, c.degrees);
        else
            TransformExtend::SetEulerAngleZ(tran, c.degrees);
        // Comparing z and w tells such angles apart: 270 gives about (0.707, -0.707) and -90 gives
        // (-0.707, 0.707). The object has no parent, so its local rotation also shows what the
        // world setter did.
        const engine::Quaternion expected = engine::Quaternion::Euler(0, 0, c.expectedAngle);
        EXPECT_NEAR(tran->localRotation().z, expected.z, 1e-5f);
        EXPECT_NEAR(tran->localRotation().w, expected.w, 1e-5f);
    }
}

TEST_F(TransformExtendTest, AnInfiniteAngleDoesNotHang) {
    // Taking 360 away from infinity leaves infinity, so repeated subtraction would not end, and
    // for 3.6e9 it would need some ten million steps. The test passes simply by returning.
    TransformExtend::SetLocalEulerAngleX(tran, std::numeric_limits<float>::infinity());
    TransformExtend::SetLocalEulerAngleY(tran, 3.6e9f);
    SUCCEED();
}

TEST_F(TransformExtendTest, OneCoordinateIsReplaced) {
    engine::GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    tran->SetParent(parent->transform(), false);
    tran->SetLocalPosition({1, 2, 3});
    // This setter works in world space: x = 50 under a parent at 100 is a local x of -50, with y
    // and z kept. The setters below work on local values.
    TransformExtend::SetPostionX(tran, 50);
    EXPECT_EQ(tran->localPosition(), (engine::Vector3{-50, 2, 3}));
    TransformExtend::SetLocalPostionY(tran, 7);
    TransformExtend::SetLocalPostionZ(tran, 8);
    EXPECT_EQ(tran->localPosition(), (engine::Vector3{-50, 7, 8}));
    TransformExtend::SetLocalScaleY(tran, 2);
    EXPECT_EQ(tran->localScale(), (engine::Vector3{1, 2, 1}));
}

TEST_F(TransformExtendTest, SetColorAlphaKeepsTheOtherChannelsOfAnImageAndAText) {
    auto* image = Make("Image")->AddComponent<canvas::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* text = Make("Text")->AddComponent<canvas::Text>();
    // The list names the base type because the two pointers have different types, from which no
    // common element type could be deduced.
    for (canvas::Graphic* graphic : std::initializer_list<canvas::Graphic*>{image, text}) {
        const engine::Color before = graphic->color();
        TransformExtend::SetColorAlpha(graphic, 0.25f);
        EXPECT_EQ(graphic->color().r, before.r);
        EXPECT_EQ(graphic->color().g, before.g);
        EXPECT_EQ(graphic->color().b, before.b);
        EXPECT_EQ(graphic->color().a, 0.25f);
    }
    // A null graphic is accepted and ignored.
    TransformExtend::SetColorAlpha(nullptr, 0.5f);
}

TEST_F(TransformExtendTest, ComponentChainPlacesTheTransform) {
    engine::GameObject* parent = Make("Parent");
    Make("First", parent);
    // The single number 2 is applied to the three axes alike, z included.
    auto* t = ComponentChainExtend::LocalScale(ComponentChainExtend::LocalPosition(tran, {1, 1, 0}), 2.0f);
    EXPECT_EQ(t, tran);
    EXPECT_EQ(tran->localScale(), (engine::Vector3{2, 2, 2}));
    // The inner call sets the parent first, as a place among siblings depends on it. The object
    // then moves ahead of First, and index 1 below puts it behind again.
    ComponentChainExtend::DOSetAsFirstSibling(ComponentChainExtend::DOSetParent(tran, parent->transform(), false));
    EXPECT_EQ(parent->transform()->GetChild(0), tran);
    ComponentChainExtend::DOSetSiblingIndex(tran, 1);
    EXPECT_EQ(parent->transform()->GetChild(1), tran);
}

TEST(LayerMaskUtilTest, MasksFromLayerNames) {
    EXPECT_EQ(LayerMaskUtil::Get("UI"), 1 << 5);
    // A name that names no layer gives bit 31.
    EXPECT_EQ(static_cast<uint32_t>(LayerMaskUtil::Get("NoSuchLayer")), 1u << 31);
    // Default is layer 0, so its mask is 1 and the reverse is each bit but the lowest. Open sets a
    // bit and leaves the others, Close clears it, and Toggle applied twice gives the start value
    // back.
    EXPECT_EQ(LayerMaskUtil::Reverse("Default"), ~1);
    EXPECT_EQ(LayerMaskUtil::Open(1, "UI"), 1 | (1 << 5));
    EXPECT_EQ(LayerMaskUtil::Close(-1, "UI"), ~(1 << 5));
    EXPECT_EQ(LayerMaskUtil::Toggle(LayerMaskUtil::Toggle(3, "Water"), "Water"), 3);
    // Default and UI are layer numbers, not masks, and need a shift before they serve as one.
    // Everything is already a mask, with its bits all set.
    EXPECT_EQ(LayerMaskConst::Default, 0);
    EXPECT_EQ(LayerMaskConst::UI, 5);
    EXPECT_EQ(LayerMaskConst::Everything, -1);
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "UI"}), 0b100001);
}

// Leaves a mark after each wait, so the number of marks tells which wait a coroutine has reached.
class Waiter : public engine::Behaviour {
public:
    std::vector<std::string> marks;
    engine::Routine Run() {
        co_await YieldConst::WaitForNextFrame;
        marks.push_back("frame");
        co_await YieldConst::WaitFor1s;
        marks.push_back("1s");
        co_await YieldConst::WaitForRealtime1s;
        marks.push_back("real");
    }
};

class YieldConstTest : public EngineTest {};

TEST_F(YieldConstTest, SharedWaitsCountGameAndRealTime) {
    auto* waiter = Make("Waiter")->AddComponent<Waiter>();
    // Two coroutines await the same shared objects at the same time, so each has to keep its own
    // progress. Their marks must match at the end.
    auto* other = Make("Other")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Run());
    other->StartCoroutine(other->Run());
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            theEngine->Tick(0.1f);
    };
    frames(1);
    EXPECT_EQ(waiter->marks, std::vector<std::string>{"frame"});
    // At scale 0 game time stands still, so 20 ticks, 2 s of real time, do not end the one-second
    // wait.
    engine::Time::SetTimeScale(0);
    frames(20);
    EXPECT_EQ(waiter->marks.size(), 1u);
    engine::Time::SetTimeScale(1);
    // 11 ticks give 1.1 s, one tick more than the wait needs, which leaves room for rounding.
    frames(11);
    EXPECT_EQ(waiter->marks.size(), 2u);
    // Game time stops again, so only real time can end the last wait: 12 ticks are 1.2 s.
    engine::Time::SetTimeScale(0);
    frames(12);
    EXPECT_EQ(waiter->marks.size(), 3u);
    EXPECT_EQ(other->marks, waiter->marks);
}

}  // namespace
}  // namespace engine_util_test
