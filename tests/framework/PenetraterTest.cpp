/*
 * Taps on a stack of three overlapping objects and checks which of those beneath the top one hear
 * the events a penetrater passes on. Middle and bottom carry a Probe that writes into one shared
 * log; top has none, so a logged line shows that an event got through. The raycast helpers are
 * checked on the same stack, from outside and from within a frame that holds a touch. Frames are
 * run between steps so that added, disabled and removed components have taken effect before the
 * next tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "framework/event/ClickListener.h"
#include "framework/event/ClickPenetrater.h"
#include "framework/event/DragPenetrater.h"
#include "framework/event/EventPenetrater.h"
#include "framework/event/UIPointerUtil.h"

namespace {

using engine::Vector3;

// Records the events an object hears, with what the event carried.
class Probe : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    // Points to the fixture's log and is not owned. It must be set before the first event, because
    // Note writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }

private:
    void Note(const char* what, engine::PointerEventData& e) {
        std::string line = name() + " " + what;
        // An event that was passed on has to name this object as the pressed one, not the top
        // object that was really tapped. A mismatch is added to the line, so the comparison of the
        // log fails and shows why.
        if (e.pointerPress.Get() != gameObject() || e.rawPointerPress.Get() != gameObject())
            line += " (wrong press object)";
        // The passed event is expected with a zero position and click count, not with those of the
        // tap.
        if (e.position != engine::Vector2::zero() || e.clickCount != 0)
            line += " (carried position or click count)";
        log->push_back(line);
    }
};

class PenetraterTest : public event_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // Stacked nearest first: top, middle, bottom.
        top = Block("top", {0, 0, -1});
        middle = Block("middle", {0, 0, 0});
        bottom = Block("bottom", {0, 0, 1});
        for (engine::GameObject* go : {middle, bottom})
            go->AddComponent<Probe>()->log = &log;
        Tick(kFrame);
    }

    engine::GameObject* top = nullptr;
    engine::GameObject* middle = nullptr;
    engine::GameObject* bottom = nullptr;
    std::vector<std::string> log;
};

TEST_F(PenetraterTest, RaycastsAreNearestFirstAndReadTheFirstTouch) {
    const auto results = EventUtil::GetPosRaycastResults(ScreenOf({0, 0, 0}).x, ScreenOf({0, 0, 0}).y);
    // An assertion that stops the test, because the next lines index into the results.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].gameObject.Get(), top);
    EXPECT_EQ(results[1].gameObject.Get(), middle);
    EXPECT_EQ(results[2].gameObject.Get(), bottom);
    EXPECT_TRUE(EventUtil::GetPosRaycastResults(ScreenOf({3, 3, 0}).x, ScreenOf({3, 3, 0}).y).empty());
    // No finger down: nothing on top, nothing hit.
    EXPECT_EQ(EventUtil::GetTopRaycastResult(), nullptr);
    EXPECT_FALSE(EventUtil::HasRaycastResult());
    EXPECT_FALSE(EventUtil::IsPointerOnEventObj());
    EXPECT_FALSE(UIPointerUtil::IsPointerOnUI());
    // A finger held over the stack for the frame it is read in.
    std::vector<bool> seen;
    engine::GameObject* topSeen = nullptr;
    // Asks the helpers from inside Update, while the frame with the touch is running; the test
    // body gets control only between frames.
    struct Reader : engine::Behaviour {
        std::function<void()> read;
        void Update() override { read(); }
    };
    auto* reader = engine::GameObject::Create("reader")->AddComponent<Reader>();
    reader->read = [&] {
        // Frames without a finger are skipped, so they cannot overwrite what the touched frame
        // saw.
        if (engine::Input::touchCount() == 0)
            return;
        topSeen = EventUtil::GetTopRaycastResult();
        seen = {EventUtil::HasRaycastResult(), EventUtil::IsPointerOnEventObj()};
    };
    Tick(kFrame);
    Touch({0, 0, 0}, engine::TouchPhase::Began);
    Tick(kFrame);
    EXPECT_EQ(topSeen, top);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    // The 2D raycaster switched off: nothing is hit.
    EventUtil::Set2DRaycasterEnabled(camera, false);
    EXPECT_TRUE(EventUtil::GetPosRaycastResults(ScreenOf({0, 0, 0}).x, ScreenOf({0, 0, 0}).y).empty());
}

TEST_F(PenetraterTest, OnceReachesOnlyTheObjectBeneathAllReachesEveryOne) {
    // The second row is the telling one: with middle unable to handle the event, once mode does
    // not go on to bottom, and the log stays empty. In all mode the press reaches both objects
    // before the click reaches either.
    struct Case {
        const char* name;
        bool once;
        bool middleHandles;
        std::vector<std::string> expected;
    } cases[] = {
        {"once", true, true, {"middle down", "middle click"}},
        {"once, even without a handler beneath", true, false, {}},
        {"all", false, true, {"middle down", "bottom down", "middle click", "bottom click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ClickPenetrater* p = ClickPenetrater::Add(top);
        p->isPenetrateOnce = c.once;
        // Disabling the Probe takes away the handler, while the object itself stays in the stack
        // between top and bottom.
        middle->GetComponent<Probe>()->SetEnabled(c.middleHandles);
        Tick(kFrame);
        Tap({0, 0, 0});
        EXPECT_EQ(log, c.expected);
        ClickPenetrater::Remove(top);
        // Lets the removal take effect, so the next case adds its penetrater to a clean top
        // object.
        Tick(kFrame, 2);
    }
}

TEST_F(PenetraterTest, StackedPenetratersNeverPassInCircles) {
    // Get adds the component where there is none. Each of the three now passes events to
    // everything beneath it, and the proof is that the tap below returns at all instead of being
    // handed round without end.
    for (engine::GameObject* go : {top, middle, bottom})
        EventPenetrater::Get(go)->isPenetrateOnce = false;
    // Asking through the transform finds the component made above rather than adding a second one.
    EXPECT_EQ(EventPenetrater::Get(top->transform()), top->GetComponent<EventPenetrater>());
    Tick(kFrame);
    Tap({0, 0, 0});
    // A tap contains no drag, so the drag event is built by hand and given straight to the
    // component on middle.
    engine::PointerEventData data(system);
    data.position = ScreenOf({0, 0, 0});
    DragPenetrater::Add(middle)->OnDrag(data);
    EXPECT_EQ(DragPenetrater::Get(middle->transform()), middle->GetComponent<DragPenetrater>());
    DragPenetrater::Remove(middle);
    // The removed component is looked for after a frame has passed, not straight after Remove.
    Tick(kFrame);
    EXPECT_EQ(middle->GetComponent<DragPenetrater>(), nullptr);
}

}  // namespace
