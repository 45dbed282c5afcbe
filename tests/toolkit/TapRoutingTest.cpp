// Tap routing, root and screen spaces, and multicast events that change while they are called.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/TapRouter.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace toolkit_test {
namespace {

using toolkit::GObject;
using toolkit::GRoot;
using toolkit::TapRouter;

// Name, place and size are set before the object joins its parent. The result is handed back as
// its own type, so callers can go on with calls such as SetSortingOrder, or keep it to outlive the
// parent.
template <typename T>
std::shared_ptr<T> Put(toolkit::GComponent* parent, const std::string& name, float x, float y, float w, float h) {
    auto o = std::make_shared<T>();
    o->SetName(name);
    o->SetXY(x, y);
    o->SetSize(w, h);
    parent->AddChild(o);
    return o;
}

TEST_F(ToolkitTest, TheTopmostOpaqueObjectTakesATapAndEmptySpotsReachTheEngine) {
    struct Case {
        const char* name;
        // The scene is built by a function because every case starts on a fresh root. Objects made
        // while the table is filled would belong to a root that is cleared before use.
        std::function<void(GRoot*)> build;
        engine::Vector2 at;
        const char* taker;  // null: the engine gets a touch
    };
    const std::vector<Case> cases = {
        {"topmost wins",
         [](GRoot* r) {
             // "low" covers 0 to 200 and "high" 50 to 250 on both axes, so (100, 100) lies in both
             // and only their order decides.
             Put<toolkit::GImage>(r, "low", 0, 0, 200, 200);
             Put<toolkit::GImage>(r, "high", 50, 50, 200, 200);
         },
         {100, 100},
         "high"},
        {"sorting order beats child order",
         [](GRoot* r) {
             // The object added first would normally lie below. Its order of 5 against the default
             // lifts it above the newer one.
             Put<toolkit::GImage>(r, "ordered", 0, 0, 200, 200)->SetSortingOrder(5);
             Put<toolkit::GImage>(r, "newer", 0, 0, 200, 200);
         },
         {100, 100},
         "ordered"},
        {"a full-screen graph swallows",
         [](GRoot* r) {
             Put<toolkit::GButton>(r, "btn", 100, 100, 100, 50);
             // The graph has no listener, yet it takes the tap by being opaque and on top. This is
             // how a mask blocks what lies beneath it.
             Put<toolkit::GGraph>(r, "mask", 0, 0, 720, 1280);
         },
         {150, 120},
         "mask"},
        {"not touchable lets through",
         [](GRoot* r) {
             Put<toolkit::GButton>(r, "btn", 100, 100, 100, 50);
             Put<toolkit::GGraph>(r, "mask", 0, 0, 720, 1280)->SetTouchable(false);
         },
         {150, 120},
         "btn"},
        {"hidden lets through",
         [](GRoot* r) {
             Put<toolkit::GButton>(r, "btn", 100, 100, 100, 50);
             Put<toolkit::GGraph>(r, "mask", 0, 0, 720, 1280)->SetVisible(false);
         },
         {150, 120},
         "btn"},
        {"a button's title takes no tap of its own",
         [](GRoot* r) {
             // The title covers the whole button, so if texts took taps the name found would be
             // "title".
             auto b = Put<toolkit::GButton>(r, "btn", 100, 100, 100, 50);
             Put<toolkit::GTextField>(b.get(), "title", 0, 0, 100, 50);
         },
         {150, 120},
         "btn"},
        {"a button not opaque takes none",
         [](GRoot* r) {
             auto b = Put<toolkit::GButton>(r, "btn", 100, 100, 100, 50);
             Put<toolkit::GTextField>(b.get(), "title", 0, 0, 100, 50);
             // Without its own opacity the button has nothing to catch the tap, as its title still
             // takes none. The spot counts as empty and the engine gets the touch.
             b->SetOpaque(false);
         },
         {150, 120},
         nullptr},
        {"a child inside a component",
         [](GRoot* r) {
             auto c = Put<toolkit::GComponent>(r, "com", 100, 100, 300, 300);
             c->SetOpaque(false);
             // Positions add up: 100 + 50 puts the image at 150 to 170 on the root, around the tap
             // at 160.
             Put<toolkit::GImage>(c.get(), "img", 50, 50, 20, 20);
         },
         {160, 160},
         "img"},
        {"a scaled object is hit where it is drawn",
         [](GRoot* r) {
             auto o = Put<toolkit::GImage>(r, "img", 100, 100, 100, 100);
             // Scaling grows the image from its top left corner to cover 100 to 300. At its plain
             // size it would end at 200 and miss the tap at 290.
             o->SetScale(2, 2);
         },
         {290, 290},
         "img"},
        {"an empty spot", [](GRoot* r) { Put<toolkit::GImage>(r, "img", 0, 0, 10, 10); }, {300, 300}, nullptr},
    };
    for (const Case& c : cases) {
        // Clearing comes before inst(), since a root pointer from the case before is of no use
        // afterwards.
        ClearToolkit();
        GRoot* root = GRoot::inst();
        c.build(root);
        Frames(1);
        GObject* taker = TapRouter::TapRoot(c.at);
        // No taker gives a null pointer on both sides, which is turned into the word "engine" so
        // that names can be compared without reading through null.
        EXPECT_EQ(taker ? taker->name() : std::string("engine"), c.taker ? c.taker : "engine") << c.name;
        EXPECT_EQ(toolkit::Stage::isTouchOnUI(), c.taker != nullptr) << c.name;
        std::vector<engine::Touch> touches;
        // Touches are read from within the Update phase of the frame after the tap, where game
        // code would see them.
        const auto hook = engine->AddFrameHook(engine::FramePhase::Update, [&] { touches = engine::Input::touches(); });
        Frames(1);
        // The hook refers to the local touches, which ends with this round of the loop, so it must
        // not stay registered.
        engine->RemoveFrameHook(hook);
        EXPECT_EQ(!touches.empty(), c.taker == nullptr) << c.name;
        // The checks above do not stop the test, so touches[0] is read only when there is one.
        if (!c.taker && !touches.empty()) {
            // The root counts y down from the top and the engine up from the bottom: a tap at
            // (300, 300) arrives as (300, 1280 - 300) = (300, 980).
            EXPECT_EQ(touches[0].position, engine::Vector2(c.at.x, 1280 - c.at.y)) << c.name;
            EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began) << c.name;
        }
    }
}

TEST_F(ToolkitTest, AClickBubblesUpAndAListLearnsItsItem) {
    GRoot* root = GRoot::inst();
    auto list = Put<toolkit::GList>(root, "list", 0, 0, 300, 600);
    list->SetOpaque(false);
    std::vector<std::shared_ptr<toolkit::GButton>> items;
    // All three buttons are put at y 0, so only the list's layout can stack them. With heights of
    // 100 and no gap, item1 ends up at 100 to 200, which is where the tap at y 150 has to find it.
    for (int i = 0; i < 3; ++i)
        items.push_back(Put<toolkit::GButton>(list.get(), "item" + std::to_string(i), 0, 0, 300, 100));
    list->ResizeToFit();
    std::vector<std::string> heard;
    items[1]->onTouchBegin.Add([&](toolkit::EventContext&) { heard.push_back("begin:" + items[1]->name()); });
    items[1]->onClick.Add([&](toolkit::EventContext& e) { heard.push_back("click:" + e.sender->name()); });
    // As the click bubbles up, sender is the object whose listeners are being called and initiator
    // stays the one that was tapped. Handlers on a parent need the second to know the source.
    list->onClick.Add(
        [&](toolkit::EventContext& e) { heard.push_back("click:" + e.sender->name() + "<-" + e.initiator->name()); });
    list->onClickItem.Add(
        [&](toolkit::EventContext& e) { heard.push_back("item:" + std::any_cast<GObject*>(e.data)->name()); });
    toolkit::UIConfig::buttonSound = "ui://Common/click";
    EXPECT_EQ(TapRouter::TapRoot({150, 150}), items[1].get());
    // The list announces its item before its own plain click is called, so a click handler on the
    // list can rely on the item click having been handled.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin:item1", "click:item1", "item:item1", "click:list<-item1"}));
    EXPECT_EQ(list->selectedIndex, 1);
    EXPECT_EQ(items[1]->scaleX(), 1);  // the press effect ends with the tap
    ASSERT_EQ(root->PlayedSounds().size(), 1u);
    EXPECT_EQ(root->PlayedSounds()[0].first, "ui://Common/click");
    // The stage's input switch off: no toolkit object takes the tap, the engine still gets it.
    toolkit::Stage::touchEnabled = false;
    heard.clear();
    EXPECT_EQ(TapRouter::TapRoot({150, 150}), nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(toolkit::Stage::isTouchOnUI());
    int touched = 0;
    engine->AddFrameHook(engine::FramePhase::Update, [&] { touched += engine::Input::touchCount(); });
    Frames(1);
    EXPECT_EQ(touched, 2);
}

TEST_F(ToolkitTest, ScreenAndRootSpacesFollowTheContentScale) {
    struct Case {
        int32_t width, height;
        float scale;
        engine::Vector2 rootSize;
    };
    // The design size is 720x1280 and the smaller of the two ratios sets the scale. For 1080x2340
    // these are 1.5 and about 1.83, so 1.5 is used and the root grows taller: 2340 / 1.5 = 1560.
    for (const Case& c :
         {Case{720, 1280, 1, {720, 1280}}, Case{1080, 1920, 1.5f, {720, 1280}}, Case{1080, 2340, 1.5f, {720, 1560}}}) {
        Start(c.width, c.height);
        // The root is fetched after Start, which sets up the new screen size; a pointer from the
        // round before must not be carried over.
        GRoot* root = GRoot::inst();
        EXPECT_FLOAT_EQ(root->contentScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(root->size(), c.rootSize) << c.width << "x" << c.height;
        ASSERT_NE(root->stageCamera(), nullptr);
        auto box = Put<toolkit::GComponent>(root, "box", 100, 200, 100, 50);
        auto inner = Put<toolkit::GImage>(box.get(), "inner", 10, 20, 10, 10);
        // The offsets of parent and child add up to (110, 220) on the root at any scale. Only the
        // global point is multiplied, to (165, 330) at 1.5.
        EXPECT_EQ(inner->LocalToRoot({0, 0}), engine::Vector2(110, 220));
        EXPECT_EQ(inner->LocalToGlobal({0, 0}), engine::Vector2(110 * c.scale, 220 * c.scale));
        EXPECT_EQ(inner->GlobalToLocal({110 * c.scale, 220 * c.scale}), engine::Vector2(0, 0));
        EXPECT_EQ(root->ScreenToRoot({static_cast<float>(c.width), static_cast<float>(c.height)}), c.rootSize);
        // The tap at the screen centre of the box reaches it.
        box->SetOpaque(true);
        inner->SetTouchable(false);
        // At 1.5 the box's centre (50, 25) is (150, 225) on the root and (225, 337.5) on the
        // screen. TapScreen has to undo that scale before it looks for the box.
        EXPECT_EQ(TapRouter::TapScreen(box->LocalToGlobal({50, 25})), box.get());
    }
}

TEST_F(ToolkitTest, PivotsAnchorAndTurnObjectsAndConversionsGoBothWays) {
    auto root = GRoot::inst();
    auto o = Put<toolkit::GImage>(root, "o", 200, 300, 100, 50);
    EXPECT_EQ(o->LocalToRoot({0, 0}), engine::Vector2(200, 300));
    // As an anchor, the pivot becomes the point that the position names. The position therefore
    // moves by half the size, to (200 + 50, 300 + 25), while the drawn corner stays at (200, 300).
    o->SetPivot(0.5f, 0.5f, true);  // stays where it is drawn
    EXPECT_EQ(o->xy(), engine::Vector2(250, 325));
    EXPECT_EQ(o->LocalToRoot({0, 0}), engine::Vector2(200, 300));
    o->SetRotation(90);
    // The pivot is the one point that a turn leaves in place, so local (50, 25) stays on the
    // object's position.
    EXPECT_EQ(o->LocalToRoot({50, 25}), engine::Vector2(250, 325));
    const engine::Vector2 p = o->LocalToRoot({0, 0});
    // From the pivot the corner lies at (-50, -25). A quarter turn, with y pointing down, makes
    // that (25, -50), and so (250 + 25, 325 - 50) = (275, 275).
    EXPECT_EQ(p, engine::Vector2(275, 275));
    EXPECT_EQ(o->RootToLocal(p), engine::Vector2(0, 0));
    o->SetScale(0, 0);
    EXPECT_EQ(o->RootToLocal({0, 0}), engine::Vector2(50, 25));  // folded onto its pivot, no division by 0
}

TEST_F(ToolkitTest, TheRootIsMadeAgainAfterItIsDisposedOrItsEngineIsGone) {
    GRoot* first = GRoot::inst();
    // The test's own pointer keeps the child alive after the root is gone, so its disposed state
    // can be read.
    auto child = Put<toolkit::GImage>(first, "c", 0, 0, 1, 1);
    first->Dispose();
    EXPECT_TRUE(child->isDisposed());
    GRoot* second = GRoot::inst();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->numChildren(), 0);
    // Destroying the stage's engine object (as a restart does with its parent) also means a new root.
    ASSERT_NE(second->stageObject(), nullptr);
    EXPECT_EQ(second->stageCamera()->gameObject()->parent(), second->stageObject());
    // The root must notice that its engine object is gone: Exists turns false at once, with no
    // call to Dispose on the root.
    engine::Destroy(second->stageObject());
    EXPECT_FALSE(GRoot::Exists());
    Start(1080, 1920);
    // Start may or may not have made a root by now. What is ruled out is one that exists without a
    // live camera.
    EXPECT_TRUE(!GRoot::Exists() || GRoot::inst()->stageCamera() != nullptr);
    EXPECT_FLOAT_EQ(GRoot::inst()->contentScaleFactor(), 1.5f);
}

TEST_F(ToolkitTest, AListenerThatRemovesAndReAddsItselfRunsOncePerCall) {
    toolkit::EventListener ev;
    int self = 0, neighbour = 0;
    toolkit::EventListener::Id selfId = 0, neighbourId = 0;
    // The handler needs a name to add itself again, which a bare lambda does not have.
    std::function<void(toolkit::EventContext&)> again = [&](toolkit::EventContext&) {
        ++self;
        ev.Remove(selfId);
        // The new entry must wait for the next Call. If the running one picked it up, the handler
        // would add itself without end.
        selfId = ev.Add(again);
    };
    selfId = ev.Add(again);
    // This runs before the neighbour in the same Call and removes it, so a removal takes effect
    // even for a listener whose turn was still to come. In later rounds the id is already gone and
    // removing it again changes nothing.
    ev.Add([&](toolkit::EventContext&) { ev.Remove(neighbourId); });
    neighbourId = ev.Add([&](toolkit::EventContext&) { ++neighbour; });
    toolkit::EventContext context;
    for (int i = 0; i < 3; ++i)
        ev.Call(context);
    EXPECT_EQ(self, 3);
    EXPECT_EQ(neighbour, 0);
    // What remains is the handler that added itself again and the one that does the removing.
    EXPECT_EQ(ev.Count(), 2u);
}

struct Owner {
    int heard = 0;
    void OnClick(toolkit::EventContext&) { ++heard; }
};

TEST_F(ToolkitTest, HandlersAreRemovedByOwnerAndMethod) {
    toolkit::EventListener ev;
    Owner a, b;
    using Handler = toolkit::EventListener::Handler;
    ev.Add(Handler::Bind<&Owner::OnClick>(&a));
    ev.Add(Handler::Bind<&Owner::OnClick>(&a));
    ev.Add(Handler::Bind<&Owner::OnClick>(&b));
    // The same owner and method were added twice and both were kept. Remove takes away one of
    // them, so a hears the call once, and b's handler is told apart by its owner.
    ev.Remove(Handler::Bind<&Owner::OnClick>(&a));
    toolkit::EventContext context;
    ev.Call(context);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
    // Set drops every earlier handler and leaves only the new one, so the second Call adds nothing
    // to the sum of 2.
    ev.Set([](toolkit::EventContext&) {});
    ev.Call(context);
    EXPECT_EQ(a.heard + b.heard, 2);
}

TEST_F(ToolkitTest, RandomListenerChangesAndDisposalsDuringTapsStaySound) {
    const uint32_t seed = std::random_device{}();
    // Each run draws a new seed. A failure prints it, and putting it in place of the random one
    // repeats the same sequence.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    GRoot* root = GRoot::inst();
    std::vector<std::shared_ptr<toolkit::GButton>> buttons;
    std::map<const void*, int> calls;  // per listener, this tap
    std::function<void(const std::shared_ptr<toolkit::GButton>&)> hook;
    // Adds to a button a listener that counts itself and then does something at random. It refers
    // to itself, as new buttons made in the middle of a tap get such listeners too.
    hook = [&](const std::shared_ptr<toolkit::GButton>& b) {
        // The listener captures a plain pointer, because a shared one stored in the button's own
        // event would make the button keep itself alive.
        GObject* raw = b.get();
        // Add returns the id only after the listener exists, so the listener holds a shared slot
        // that is filled afterwards. The slot's address also serves as its key in calls.
        auto id = std::make_shared<toolkit::EventListener::Id>();
        *id = b->onClick.Add([&, raw, id](toolkit::EventContext&) {
            ++calls[id.get()];
            switch (rng() % 5) {
                case 0:
                    raw->onClick.Remove(*id);
                    break;
                case 1:
                    // The choice may fall on the very button whose listeners are being called, so
                    // an event must survive the disposal of its owner during a call.
                    if (!buttons.empty())
                        buttons[rng() % buttons.size()]->Dispose();
                    break;
                case 2: {
                    auto nb = Put<toolkit::GButton>(root, "b", static_cast<float>(rng() % 600),
                                                    static_cast<float>(rng() % 1200), 100, 100);
                    buttons.push_back(nb);
                    hook(nb);
                    break;
                }
                case 3:
                    if (!buttons.empty())
                        hook(buttons[rng() % buttons.size()]);
                    break;
                default:
                    break;
            }
        });
    };
    for (int i = 0; i < 20; ++i) {
        auto b = Put<toolkit::GButton>(root, "b", static_cast<float>(rng() % 600), static_cast<float>(rng() % 1200),
                                       100, 100);
        buttons.push_back(b);
        hook(b);
    }
    for (int tap = 0; tap < 300; ++tap) {
        calls.clear();
        TapRouter::TapRoot({static_cast<float>(rng() % 720), static_cast<float>(rng() % 1280)});
        // However the listeners changed on the way, none that ran may have run twice in one tap.
        for (const auto& [listener, n] : calls)
            ASSERT_EQ(n, 1) << "tap " << tap;
        // Disposed buttons are dropped only between taps. Until then the vector keeps them alive,
        // so one disposed during its own click is not destroyed while its listeners still run.
        std::erase_if(buttons, [](const auto& b) { return b->isDisposed(); });
        if (tap % 50 == 0)
            Frames(1);
    }
}

}  // namespace
}  // namespace toolkit_test
