// Rect transforms under the overlay canvas: anchors, pivots, nesting and scale give the screen rects, at the
// design screen and at a taller one; the local position follows, moves from outside stay, templates carry them.
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Shortcuts.h"
#include "tests/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using canvas::Rect;
using canvas::RectTransform;
using engine::Vector2;

// Compares the four values one by one, so a failure shows which of them is off. The text names the
// case, since many cases run through these same lines.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Checks each layout on two screens of different shape. Expected rects are in screen pixels with y
// upwards, so page units are multiplied by the content scale: 1 on the first screen, 1.5 on the
// second.
TEST_F(CanvasTest, AnchorsPivotsNestingAndScaleGiveTheScreenRects) {
    struct Case {
        const char* name;
        // Builds the element under the canvas and returns it.
        std::function<engine::GameObject*(engine::GameObject*)> build;
        Rect at720x1280;
        Rect at1080x2340;
    };
    // The size is added to the span between the anchors, and the position is the pivot's offset
    // from the anchor point. With both anchors at one point the size is therefore the element's
    // own size.
    auto place = [](engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                    Vector2 size) {
        engine::GameObject* go = RectTransform::CreateObject("element", parent);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    };
    // At 1080 by 2340 the content scale is 1.5 and the canvas measures 720 by 1560 page units.
    const std::vector<Case> cases = {
        {"centred",
         [&](auto* c) {
             // The left edge is 360 - 50 = 310 and the bottom 640 - 25 = 615. On the tall screen
             // the centre is at 780 units, so the bottom is (780 - 25) * 1.5 = 1132.5.
             return place(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
         },
         {310, 615, 100, 50},
         {465, 1132.5f, 150, 75}},
        {"stretched with a margin",
         [&](auto* c) {
             // A negative size shrinks the stretched rect: 720 - 40 = 680 wide, with 20 left on
             // each side. On the tall screen the height is (1560 - 40) * 1.5 = 2280.
             return place(c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
         },
         {20, 20, 680, 1240},
         {30, 30, 1020, 2280}},
        {"top left corner by its pivot",
         [&](auto* c) {
             // The top edge lies 20 below the screen's, at 1260, and the rect's y is its bottom,
             // 1260 - 100 = 1160.
             return place(c, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100});
         },
         {10, 1160, 200, 100},
         {15, 2160, 300, 150}},
        {"bottom strip",
         [&](auto* c) {
             // Only the width is stretched: its size of 0 means the full canvas width, while the
             // height of 120 stands by itself.
             return place(c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120});
         },
         {0, 30, 720, 120},
         {0, 45, 1080, 180}},
        {"nested: a child stretched in a top bar",
         [&](auto* c) {
             // The bar fills y 1160 to 1280. The child loses 10 units on each side of it, which
             // gives a bottom of 1170 and a size of 700 by 100.
             engine::GameObject* bar = place(c, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
             return place(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
         },
         {10, 1170, 700, 100},
         {15, 2175, 1050, 150}},
        {"nested and scaled by its parent",
         [&](auto* c) {
             engine::GameObject* box = place(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
             // Scaling about the centre pivot leaves the box covering 260 to 460 by 540 to 740.
             // The child hangs from the corner (460, 740) and shows at half size, 50 by 50, so it
             // starts at (410, 690).
             box->transform()->SetLocalScale({0.5f, 0.5f, 1});
             return place(box, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
         },
         {410, 690, 50, 50},
         {615, 1245, 75, 75}},
    };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
        // One canvas serves all cases of a size. Elements pile up on it, but each is measured by
        // its own rect and is not moved by the others.
        Start(width, height);
        for (const Case& c : cases) {
            engine::GameObject* element = c.build(root);
            const Rect screen = canvas::RectTransformUtility::ScreenRect(*RectTransform::Of(element));
            ExpectRect(screen, width == 720 ? c.at720x1280 : c.at1080x2340,
                       std::string(c.name) + " at " + std::to_string(width));
        }
    }
}

TEST_F(CanvasTest, TheLocalPositionFollowsTheParentsRectAndAMoveFromOutsideStays) {
    engine::GameObject* panel = Put(root, "panel", {0, 0}, {400, 300});
    engine::GameObject* corner = RectTransform::CreateObject("corner", panel);
    RectTransform* rt = RectTransform::Of(corner);
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({-20, -20});
    // Measured from the panel's centre, its top right corner is at (200, 150); the offset of -20
    // each way gives (180, 130).
    EXPECT_EQ(corner->transform()->localPosition(), engine::Vector3(180, 130, 0));

    // The parent grows: the corner follows it when laid out.
    RectTransform::Of(panel)->SetSizeDelta({600, 300});
    rt->Layout();
    EXPECT_EQ(corner->transform()->localPosition(), engine::Vector3(280, 130, 0));

    // A tween moves the local position: the anchored position takes the move.
    corner->transform()->SetLocalPosition({250, 100, 0});
    // The anchor point is now at (300, 150) from the panel's centre, so the offset is 250 - 300 =
    // -50 and 100 - 150 = -50.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-50, -50));
    // Laying out again must not pull the object back to the place it had before the move.
    rt->Layout();
    EXPECT_EQ(corner->transform()->localPosition(), engine::Vector3(250, 100, 0));
    tween::DOLocalMove(corner->transform(), {260, 110, 0}, 0.1f);
    // Ten frames of 0.02 s make 0.2 s, twice the tween's length, so the tween has reached its end
    // value.
    Frames(10);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40, -40));
}

TEST_F(CanvasTest, ATemplateNodeTakesARectTransformAndACopyOfALiveOneKeepsIt) {
    // The page has both anchors at the canvas corners and no extra size, so it fills the screen
    // and the title's numbers can be read against 720 by 1280.
    engine::GameObject* page = Build({{"name", "page"},
                                      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                                      {"children",
                                       {{{"name", "title"},
                                         {"rect",
                                          {{"anchorMin", {0.5, 1}},
                                           {"anchorMax", {0.5, 1}},
                                           {"pivot", {0.5, 1}},
                                           {"anchoredPosition", {0, -10}},
                                           {"sizeDelta", {300, 60}}}}},
                                        {{"name", "plain"}}}}},
                                     root);
    RectTransform* title = RectTransform::Of(page->transform()->Find("title")->gameObject());
    ASSERT_NE(title, nullptr);
    // A node without a "rect" entry gets no rect transform, even under a parent that has one.
    EXPECT_EQ(RectTransform::Of(page->transform()->Find("plain")->gameObject()), nullptr);
    // The title's top is 10 below the screen's, at 1270, so its bottom is at 1210; centred, it
    // starts at 360 - 150 = 210.
    ExpectRect(canvas::RectTransformUtility::ScreenRect(*title), {210, 1210, 300, 60}, "title");

    // This copies the live page, not the template. The copy also fills the canvas, so its title
    // must land on the same screen rect.
    engine::GameObject* copy = engine::Instantiate(page, root->transform());
    RectTransform* copied = RectTransform::Of(copy->transform()->Find("title")->gameObject());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sizeDelta(), Vector2(300, 60));
    ExpectRect(canvas::RectTransformUtility::ScreenRect(*copied), {210, 1210, 300, 60}, "copy");

    // A malformed rect makes the description fail at its place.
    EXPECT_THROW(engine::BuildTemplate({{"children", {{{"rect", {{"pivot", "middle"}}}}}}}), runtime::FormatException);
}

}  // namespace
}  // namespace canvas_test
