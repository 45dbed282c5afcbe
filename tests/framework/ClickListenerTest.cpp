/*
 * Plays touches on a block through the event system and compares the names of the events its
 * listener raises with the expected order. Further tests cover how listeners and colliders are
 * attached, how connectors pass events from one object to another, and how destroying a listener
 * clears its handlers. Handlers write into a shared log, so a test must register them before it
 * touches anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "framework/event/ClickConnector.h"
#include "framework/event/ClickListener.h"
#include "framework/event/DragConnector.h"
#include "framework/event/DragListener.h"
#include "framework/event/EventConnector.h"
#include "framework/event/EventListener.h"
#include "platform/engine/Time.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;

class ClickListenerTest : public event_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        block = Block("block", {0, 0, 0});
        listener = ClickListener::GetForm2D(block, true);
        Tick(kFrame);  // the listener starts
    }

    // Subscribes a handler that logs a short name for each event. onLongPress is left without a
    // handler on request, because the listener treats the release differently when nobody listens
    // for the long press.
    void Record(bool withLongPress) {
        listener->onClickDown += [this](engine::PointerEventData&) { log.push_back("down"); };
        listener->onClickUp += [this](engine::PointerEventData&) { log.push_back("up"); };
        listener->onClick += [this](engine::PointerEventData&) { log.push_back("click"); };
        listener->onDblClick += [this](engine::PointerEventData&) { log.push_back("dbl"); };
        listener->onLongPressUp += [this](engine::PointerEventData&) { log.push_back("longUp"); };
        if (withLongPress) {
            listener->onLongPress += [this](engine::GameObject* go) {
                EXPECT_EQ(go, block);
                // Logs the game time since the press, so the text shows when the long press fired
                // and not merely that it did.
                log.push_back("long@" + std::to_string(engine::Time::GameTime() - listener->pointerDownTime));
            };
        }
    }

    engine::GameObject* block = nullptr;
    ClickListener* listener = nullptr;
    std::vector<std::string> log;
};

TEST_F(ClickListenerTest, PressHoldReleaseClickAndExitTable) {
    const Vector3 on{0, 0, 0};
    // A point the block does not cover.
    const Vector3 off{3, 3, 0};
    struct Step {
        enum Kind { Press, Hold, Release, ReleaseOff, MoveOff, Tap, Scale0 } kind;
        // Read by Hold alone; the other kinds ignore it.
        float seconds = 0;
    };
    struct Case {
        const char* name;
        bool withLongPress;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // Formatted just as the handler formats it, since the comparison is between strings. The long
    // press must therefore fire at 1 second of game time after the press, and the hold of 3
    // seconds expects the same text.
    const std::string exact = "long@" + std::to_string(1.0f);
    // With a long-press handler, a long hold ends in "longUp" and gives no click; without one, the
    // same hold gives both. Leaving the block while pressed gives "up" and cancels the click and
    // the long press. On a double click "dbl" comes before the second "click", which is still
    // raised.
    const Case cases[] = {
        {"tap", true, {{Step::Tap}}, {"down", "up", "click"}},
        {"held exactly the duration",
         true,
         {{Step::Press}, {Step::Hold, 1.0f}, {Step::Release}},
         {"down", exact, "up", "longUp"}},
        {"held past it fires once",
         true,
         {{Step::Press}, {Step::Hold, 3.0f}, {Step::Release}},
         {"down", exact, "up", "longUp"}},
        {"held just short", true, {{Step::Press}, {Step::Hold, 0.75f}, {Step::Release}}, {"down", "up", "click"}},
        {"long press without onLongPress still clicks",
         false,
         {{Step::Press}, {Step::Hold, 1.0f}, {Step::Release}},
         {"down", "up", "longUp", "click"}},
        {"exit while pressed cancels",
         true,
         {{Step::Press}, {Step::MoveOff}, {Step::Hold, 2.0f}, {Step::ReleaseOff}},
         {"down", "up"}},
        {"double click", true, {{Step::Tap}, {Step::Tap}}, {"down", "up", "click", "down", "up", "dbl", "click"}},
        {"time scale 0 gives no long press",
         true,
         {{Step::Scale0}, {Step::Press}, {Step::Hold, 3.0f}, {Step::Release}},
         {"down", "up", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener is shared by the cases. Without this, Record would add a second set of
        // handlers and each event would be logged twice.
        listener->ClearAllEvent();
        log.clear();
        Record(c.withLongPress);
        // Undoes a Scale0 step of an earlier case before any frame is ticked.
        engine::Time::SetTimeScale(1);
        Tick(kFrame, 2);  // past the double-click time of the case before
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Press:
                    // A touch gets a frame of its own before the next step, so that two phases
                    // never fall into the same frame.
                    Touch(on, TouchPhase::Began);
                    Tick(kFrame);
                    break;
                case Step::Hold:
                    // Ticks whole frames until the seconds are covered, rounding a partial frame
                    // up. The loop counts frame lengths and not game time, so it also ends at time
                    // scale 0.
                    for (float t = 0; t < step.seconds; t += kFrame)
                        Tick(kFrame);
                    break;
                case Step::Release:
                    Touch(on, TouchPhase::Ended);
                    Tick(kFrame);
                    break;
                case Step::ReleaseOff:
                    Touch(off, TouchPhase::Ended);
                    Tick(kFrame);
                    break;
                case Step::MoveOff:
                    Touch(off, TouchPhase::Moved);
                    Tick(kFrame);
                    break;
                case Step::Tap:
                    Tap(on);
                    break;
                case Step::Scale0:
                    engine::Time::SetTimeScale(0);
                    break;
            }
        }
        EXPECT_EQ(log, c.expected);
        // The press must be over after each case, including the one where the finger left the
        // block and was lifted elsewhere.
        EXPECT_FALSE(listener->isPointerDown);
    }
    // The last case leaves the scale at 0.
    engine::Time::SetTimeScale(1);
}

// Asking again, by object or by transform, returns the listener that is already attached and adds
// no second collider. The flag decides whether a collider is added at all: the bare object gets
// none from the call with false.
TEST_F(ClickListenerTest, AttachingGivesOneListenerAndOneCollider) {
    EXPECT_EQ(ClickListener::GetForm2D(block, true), listener);
    EXPECT_EQ(ClickListener::GetForm2D(block->transform(), true), listener);
    EXPECT_EQ(block->GetComponents<engine::BoxCollider2D>().size(), 1u);
    engine::GameObject* bare = engine::GameObject::Create("bare");
    EXPECT_NE(DragListener::GetForm2D(bare, false), nullptr);
    EXPECT_TRUE(bare->GetComponents<engine::BoxCollider2D>().empty());
    EventListener* events = EventListener::GetForm3D(bare, true);
    EXPECT_EQ(bare->GetComponents<engine::BoxCollider>().size(), 1u);
    // The listener's own collider is added beside one made otherwise, and then reused.
    engine::BoxCollider* own = events->GetBoxCollider();
    EXPECT_EQ(events->GetBoxCollider(), own);
    EXPECT_EQ(bare->GetComponents<engine::BoxCollider>().size(), 2u);
    // Once its own collider is destroyed, the listener makes a new one on request. The count is 2
    // again: the one from GetForm3D and the replacement.
    engine::Destroy(own);
    EXPECT_NE(events->GetBoxCollider(), nullptr);
    EXPECT_EQ(bare->GetComponents<engine::BoxCollider>().size(), 2u);
}

TEST_F(ClickListenerTest, ConnectorsPassEventsAndChainsThatLoopStop) {
    Record(false);
    // Stands apart from the block, so the tap at x = 2 hits only this object, and the log can fill
    // only through the connector.
    engine::GameObject* front = Block("front", {2, 0, -1});
    ClickConnector::Get(front)->listener = listener;
    Tick(kFrame);
    Tap({2, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

    // Three drag connectors in a ring: an event goes round once and stops.
    std::vector<DragConnector*> ring;
    for (int i = 0; i < 3; ++i)
        ring.push_back(DragConnector::Get(engine::GameObject::Create("ring" + std::to_string(i))));
    // Links 0 to 1, 1 to 2 and 2 back to 0.
    for (int i = 0; i < 3; ++i)
        ring[static_cast<size_t>(i)]->listener = ring[static_cast<size_t>((i + 1) % 3)];
    engine::PointerEventData data(system);
    ring[0]->OnDrag(data);
    std::vector<EventConnector*> loop = {EventConnector::Get(engine::GameObject::Create("e0")),
                                         EventConnector::Get(engine::GameObject::Create("e1"))};
    loop[0]->listener = loop[1];
    loop[1]->listener = loop[0];
    // The pair is entered once from each end, with a different kind of event each time.
    loop[0]->OnPointerClick(data);
    loop[1]->OnSelect(data);
    // Returning at all is the result: a chain that did not stop would call itself until the stack
    // ran out.
    SUCCEED();  // ends
}

TEST_F(ClickListenerTest, ClearAllEventOnDestroy) {
    Record(true);
    int outside = 0;
    // Refers to a local of this test, so the handler has to be dropped before the test returns.
    listener->onClick += [&](engine::PointerEventData&) { ++outside; };
    engine::Destroy(listener);
    // No frame is ticked in between, so the handlers are cleared within the Destroy call itself.
    EXPECT_FALSE(listener->onClick);
    EXPECT_FALSE(listener->onLongPress);
}

}  // namespace
