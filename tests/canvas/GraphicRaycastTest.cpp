// The canvas's hit test through the event system: what lies topmost under a screen point, and how canvases rank.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/engine/Camera.h"
#include "tests/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Turns a miss into the same "(none)" text the cases use, so a hit and a miss are compared, and
// printed on failure, in one way.
std::string NameOf(const GameObject* go) {
    return go ? go->name() : "(none)";
}

TEST_F(CanvasTest, TheTopmostHitGraphicTakesThePointer) {
    struct Case {
        const char* name;
        std::function<void(GameObject* canvas)> build;
        Vector2 at;
        const char* top;  // "(none)": nothing is hit
    };
    // "low" and "high" overlap around the screen centre (360, 640); "high" is built later, so drawn above.
    auto pair = [](GameObject* c) {
        // With the screen at scale 1, "low" covers x 210 to 510 and y 490 to 790, and "high"
        // covers x 260 to 560 and y 540 to 840. The point (380, 660) lies in both, (230, 510) only
        // in "low".
        Put(c, "low", {0, 0}, {300, 300});
        return Put(c, "high", {50, 50}, {300, 300});
    };
    const std::vector<Case> cases = {
        {"the later sibling", [&](GameObject* c) { pair(c); }, {380, 660}, "high"},
        {"only the earlier one there", [&](GameObject* c) { pair(c); }, {230, 510}, "low"},
        {"nothing at the corner", [&](GameObject* c) { pair(c); }, {5, 5}, "(none)"},
        {"raycast target off",
         [&](GameObject* c) { pair(c)->GetComponent<canvas::Image>()->raycastTarget = false; },
         {380, 660},
         "low"},
        {"a disabled graphic",
         [&](GameObject* c) { pair(c)->GetComponent<canvas::Image>()->SetEnabled(false); },
         {380, 660},
         "low"},
        {"an inactive object", [&](GameObject* c) { pair(c)->SetActive(false); }, {380, 660}, "low"},
        {"a child above its parent",
         [&](GameObject* c) {
             // The child is a 100 by 100 square in the middle of its parent, so the point lies in
             // both and the deeper object must win.
             Put(Put(c, "parent", {0, 0}, {300, 300}), "child", {0, 0}, {100, 100});
         },
         {360, 640},
         "child"},
        {"a group that blocks no raycasts",
         [&](GameObject* c) {
             Put(c, "low", {0, 0}, {300, 300});
             // The group object carries no Image, so it cannot be hit itself; only what is inside
             // it could take the pointer.
             GameObject* group = Put(c, "group", {0, 0}, {300, 300}, false);
             // The flag reaches down to the graphics below the group: "inside" is drawn above
             // "low" at this point, yet it is passed over.
             group->AddComponent<canvas::CanvasGroup>()->blocksRaycasts = false;
             Put(group, "inside", {0, 0}, {100, 100});
         },
         {360, 640},
         "low"},
        {"a group that blocks, but is disabled",
         [&](GameObject* c) {
             Put(c, "low", {0, 0}, {300, 300});
             GameObject* group = Put(c, "group", {0, 0}, {300, 300}, false);
             auto* g = group->AddComponent<canvas::CanvasGroup>();
             g->blocksRaycasts = false;
             // A disabled group has no say, so its flag is ignored and "inside" is hit again. This
             // is the previous case with that one change.
             g->SetEnabled(false);
             Put(group, "inside", {0, 0}, {100, 100});
         },
         {360, 640},
         "inside"},
        {"outside a clipping viewport",
         [&](GameObject* c) {
             Put(c, "behind", {0, 0}, {600, 600});
             // The viewport covers y 540 to 740. The item is moved up by 150 and covers y 690 to
             // 890, so at y 840 the point is within the item's rect but outside the clip, and the
             // hit falls through to "behind".
             GameObject* view = Put(c, "viewport", {0, 0}, {200, 200}, false);
             view->AddComponent<canvas::RectMask2D>();
             Put(view, "item", {0, 150}, {200, 200});
         },
         {360, 840},
         "behind"},
        {"inside a clipping viewport",
         [&](GameObject* c) {
             Put(c, "behind", {0, 0}, {600, 600});
             // The same layout as the case before, probed at y 700: that is in the strip from 690
             // to 740 where item and viewport overlap, so the item is hit.
             GameObject* view = Put(c, "viewport", {0, 0}, {200, 200}, false);
             view->AddComponent<canvas::RectMask2D>();
             Put(view, "item", {0, 150}, {200, 200});
         },
         {360, 700},
         "item"},
        {"outside a scroll view's viewport",
         [&](GameObject* c) {
             GameObject* scroll = Put(c, "scroll", {0, 0}, {200, 200}, false);
             // No RectMask2D is added here, yet the item must not be hit at y 840, above the
             // scroll view's top edge at 740. Nothing lies behind it, so the result is a miss.
             scroll->AddComponent<canvas::ScrollRect>();
             Put(scroll, "item", {0, 150}, {200, 200});
         },
         {360, 840},
         "(none)"},
    };
    for (const Case& c : cases) {
        // Each case gets a new engine and canvas, so graphics of earlier cases cannot be hit. It
        // must come before the build, because it replaces root.
        Start(720, 1280);
        c.build(root);
        EXPECT_EQ(NameOf(TopAt(c.at)), c.top) << c.name;
    }
}

TEST_F(CanvasTest, AHigherSortingOrderRanksFirstAndOverlaysAboveCameraCanvases) {
    // Two overlays: the one of the higher sorting order is above, although made first.
    GameObject* front = MakeCanvas("front", 5);
    Put(front, "frontImage", {0, 0}, {100, 100});
    Put(root, "backImage", {0, 0}, {100, 100});
    EXPECT_EQ(NameOf(TopAt({360, 640})), "frontImage");

    // A canvas drawn by a deep camera still ranks below every overlay.
    GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the view's height in world units: 12.8 units over 1280 pixels, which makes one unit 100
    // pixels.
    camera->orthographicSize = 6.4f;
    // The depth of 50 here and the sorting order of 100 below both exceed the overlays' orders, 5
    // and 0, so a ranking by numbers alone would put this canvas first.
    camera->depth = 50;
    // The raycaster sits on the camera's object, not on the canvas as it does in MakeCanvas.
    eye->AddComponent<engine::GraphicRaycaster>();
    GameObject* world = canvas::RectTransform::CreateObject("world");
    auto* worldCanvas = world->AddComponent<canvas::Canvas>();
    worldCanvas->renderMode = canvas::RenderMode::ScreenSpaceCamera;
    worldCanvas->worldCamera = camera;
    worldCanvas->sortingOrder = 100;
    Put(world, "worldImage", {0, 0}, {100, 100});

    // The whole list is needed here to see the order, where TopAt would give only its first entry.
    // All three images cover the screen centre.
    engine::PointerEventData data(engine::InputEventSystem::current());
    data.position = {360, 640};
    std::vector<engine::RaycastResult> hits;
    engine::InputEventSystem::current()->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits)
        names.push_back(NameOf(hit.gameObject.Get()));
    EXPECT_EQ(names, (std::vector<std::string>{"frontImage", "backImage", "worldImage"}));
    // The camera's raycaster sees through its camera; the overlays' through none.
    EXPECT_EQ(hits[2].module->eventCamera(), camera);
    EXPECT_EQ(hits[0].module->eventCamera(), nullptr);

    // The camera canvas fills the camera's view: its element sits where the screen point says.
    Destroy(front);
    // The fixture's root is gone after this, so the rest of the test must not build on it.
    Destroy(root);
    Frames(1);
    const canvas::Rect rect = canvas::RectTransformUtility::ScreenRect(
        *canvas::RectTransform::Of(world->transform()->Find("worldImage")->gameObject()));
    // An image 100 wide centred on x 360 starts at 310. The probes below lie on either side of
    // that edge: 315 is inside, 300 outside.
    EXPECT_NEAR(rect.x, 310, 0.05f);
    EXPECT_NEAR(rect.width, 100, 0.05f);
    EXPECT_EQ(NameOf(TopAt({315, 645})), "worldImage");
    EXPECT_EQ(NameOf(TopAt({300, 640})), "(none)");
}

}  // namespace
}  // namespace canvas_test
