// Position conversions, measuring and clamping, and holders of engine objects.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Transform.h"
#include "services/camera/CameraMgr.h"
#include "tests/ui/UITestSupport.h"
#include "ui/extensions/FguiExtension.h"

namespace ui_test {
namespace {

// Place builds the container on its first call, so a test that doesn't use Place leaves it null.
class FguiExtensionTest : public UITest {
public:
    // A container at the root's origin holding an object of the given size at (x, y).
    std::shared_ptr<toolkit::GObject> Place(float x, float y, float w, float h) {
        // Later calls reuse the same 400 by 400 parent, so the cases of one test are all measured
        // against the same edges.
        if (!container) {
            container = std::make_shared<toolkit::GComponent>();
            container->SetSize(400, 400);
            toolkit::GRoot::inst()->AddChild(container);
        }
        auto obj = std::make_shared<toolkit::GComponent>();
        obj->SetSize(w, h);
        container->AddChild(obj);
        obj->SetXY(x, y);
        return obj;
    }
    void TearDown() override {
        // The holder test places nothing and gets here with no container. The container is
        // disposed before the base fixture tears down.
        if (container)
            container->Dispose();
        UITest::TearDown();
    }
    std::shared_ptr<toolkit::GComponent> container;
};

// Float comparison with a few units of rounding slack, so the pivot arithmetic need not be
// bit-exact.
void ExpectRect(engine::Rect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(FguiExtensionTest, RectanglesFollowThePivotAnchor) {
    auto obj = Place(200, 300, 100, 50);
    ExpectRect(FguiExtension::GetRect(obj.get()), 200, 300, 100, 50);
    // The third argument makes the pivot the anchor, so x and y now name the centre. The position
    // is set again afterwards, and the rectangle starts at 200 - 0.5 * 100 = 150 and 300 - 0.5 *
    // 50 = 275.
    obj->SetPivot(0.5f, 0.5f, true);
    obj->SetXY(200, 300);
    EXPECT_EQ(FguiExtension::GetAnchor(obj.get()), engine::Vector2(0.5f, 0.5f));
    ExpectRect(FguiExtension::GetRect(obj.get()), 150, 275, 100, 50);
}

TEST_F(FguiExtensionTest, ClampingCorrectsEachEdgeMeasuredBeforeMoving) {
    struct Case {
        float x, width, expectedX;
    };
    // The container is 400 wide. The first object hangs out 20 on the left and moves to 0, and the
    // second fits. The third spans -20 to 480, over by 20 on the left and 80 on the right; both
    // are measured before the move, so it ends at -20 + 20 - 80 = -80.
    for (const Case c : {Case{-20, 100, 0}, Case{50, 100, 50}, Case{-20, 500, -80}}) {
        auto obj = Place(c.x, 10, c.width, 50);
        FguiExtension::ClampPos(obj.get(), container.get());
        EXPECT_FLOAT_EQ(obj->x(), c.expectedX) << "x " << c.x << " width " << c.width;
        EXPECT_FLOAT_EQ(obj->y(), 10);
    }
}

TEST_F(FguiExtensionTest, RootPositionsGoThereAndBack) {
    auto obj = Place(0, 0, 10, 10);
    container->SetXY(30, 40);
    container->SetScale(2, 2);
    // The container's offset comes off first, then its scale: (130 - 30) / 2 = 50 and (240 - 40) /
    // 2 = 100.
    const engine::Vector3 local = FguiExtension::FromUIPos(obj.get(), {130, 240});
    EXPECT_EQ(local, engine::Vector3(50, 100, 0));
    EXPECT_EQ(FguiExtension::ToUIPos(obj.get(), {local.x, local.y}), engine::Vector3(130, 240, 0));
    FguiExtension::SetUIPos(obj.get(), {130, 240});
    EXPECT_EQ(FguiExtension::GetUIPos(obj.get()), engine::Vector3(130, 240, 0));
}

TEST_F(FguiExtensionTest, HoldersCarryEngineObjectsOntoALayer) {
    auto empty = std::make_shared<toolkit::GGraph>();
    toolkit::GRoot::inst()->AddChild(empty);
    // A holder with nothing in it gives null, yet Unwrap still disposes it.
    EXPECT_EQ(FguiExtension::Unwrap(empty), nullptr);
    EXPECT_TRUE(empty->isDisposed());

    engine::GameObject* go = engine::GameObject::Create("effect");
    go->transform()->SetPosition({1, 2, 0});
    // Computed from the same world point as the object's, so the holder's place is checked against
    // the camera's own conversion.
    const engine::Vector2 expected = CameraMgr::Instance().WorldPosToUIPos({1, 2, 0});
    const auto holder = FguiExtension::CreateHolder(go, UILayerType::Animation);
    EXPECT_EQ(holder->parent(), mgr->GetLayerWindow(UILayerType::Animation));
    EXPECT_TRUE(holder->pivotAsAnchor());
    const engine::Vector3 at = FguiExtension::GetUIPos(holder.get());
    EXPECT_NEAR(at.x, expected.x, 0.01);
    EXPECT_NEAR(at.y, expected.y, 0.01);
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(100, 100, 100));
    // Unwrap disposes the holder but leaves the engine object alive, so the caller has to destroy
    // it, as the last line does.
    EXPECT_EQ(FguiExtension::Unwrap(holder), go);
    EXPECT_TRUE(holder->isDisposed());
    EXPECT_FALSE(go->IsDestroyed());
    engine::Destroy(go);
}

}  // namespace
}  // namespace ui_test
