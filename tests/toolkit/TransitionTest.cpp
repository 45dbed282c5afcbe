// Transitions: hooks, completion, stop, endless play; controllers; toolkit tweens and dispose.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GTween.h"
#include "platform/toolkit/Transition.h"
#include "tests/support/LogCapture.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace toolkit_test {
namespace {

using toolkit::GComponent;
using toolkit::Transition;

// Drives transitions, controllers, toolkit tweens and wrapped game objects through an engine
// ticked by hand, then checks the recorded callbacks and the resulting state. Timeline supplies
// the transition tests with a component holding one image and a transition whose single track
// takes the image's x from 0 to 100 in a straight line, so x reads as the percentage played. Its t
// is a plain pointer to a transition handed to com, so a Timeline has to stay in scope while t is
// used. Tests set hooks, call Play, advance time with Frames and compare what was logged.
struct Timeline {
    std::shared_ptr<GComponent> com = std::make_shared<GComponent>();
    std::shared_ptr<toolkit::GImage> img = std::make_shared<toolkit::GImage>();
    Transition* t = nullptr;

    explicit Timeline(float duration) {
        img->SetName("img");
        com->AddChild(img);
        auto tr = std::make_shared<Transition>(com.get(), "t0", duration);
        // Labels go in out of time order, so seeing start, mid, end shows that hooks run by time
        // and not by insertion.
        tr->AddLabel({"end", duration});
        tr->AddLabel({"start", 0});
        tr->AddLabel({"mid", duration / 2});
        // The final argument labels the track's keyframes, which is how SetValue("move", ...)
        // finds them later.
        tr->AddTrack({"img", toolkit::TransitionProperty::X, 0, duration, 0, 100, tween::Ease::Linear, "move"});
        com->AddTransition(tr);
        t = tr.get();
    }
};

TEST_F(ToolkitTest, HooksRunInLabelOrderAndTheCompletionAfterTheDuration) {
    Timeline tl(1.0f);
    std::vector<std::string> seen;
    // Hooks are set in reverse time order too. label is captured by value because the loop
    // variable changes on the next pass, while seen is shared by reference.
    for (const char* label : {"end", "mid", "start"})
        tl.t->SetHook(label, [&seen, label] { seen.push_back(label); });
    tl.t->Play([&] { seen.push_back("done"); });
    EXPECT_TRUE(tl.t->playing());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(tl.img->x(), 10, 1e-3);
    // Six frames make 0.6 s, past mid at 0.5 s but short of end at 1 s. The next five reach 1.1 s,
    // so rounding in the summed frame times cannot hold back the end.
    Frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "mid"}));
    Frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "mid", "end", "done"}));
    EXPECT_FLOAT_EQ(tl.img->x(), 100);
    EXPECT_FALSE(tl.t->playing());
    // Labelled keyframes take new values.
    tl.t->SetValue("move", {50, 60});
    // A finished transition can be played again, and its track now runs from 50 to 60 in place of
    // 0 to 100.
    tl.t->Play();
    Frames(11);
    EXPECT_FLOAT_EQ(tl.img->x(), 60);
    tl.t->SetHook("nowhere", [] {});
    EXPECT_TRUE(support::CapturedContains("[Transition]t0: no label named nowhere"));
}

TEST_F(ToolkitTest, StopLeavesEverythingWhereItStandsWithoutCompletion) {
    Timeline tl(1.0f);
    int done = 0;
    tl.t->Play([&] { ++done; });
    Frames(3);
    tl.t->Stop();
    // Read after Stop, at about 30. A second of further frames must neither carry x on to 100 nor
    // snap it back to 0.
    const float at = tl.img->x();
    Frames(10);
    EXPECT_FLOAT_EQ(tl.img->x(), at);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tl.t->playing());
}

TEST_F(ToolkitTest, TimesDelayEndlessAndZeroDuration) {
    Timeline twice(0.5f);
    int mids = 0, done = 0;
    twice.t->SetHook("mid", [&] { ++mids; });
    // Two passes of 0.5 s after a 0.3 s delay put mid at about 0.55 s and 1.05 s. The completion
    // belongs to the whole play, so done ends at 1 and not 2.
    twice.t->Play(2, 0.3f, [&] { ++done; });
    Frames(3);
    EXPECT_EQ(mids, 0);  // the delay
    Frames(20);
    EXPECT_EQ(mids, 2);
    EXPECT_EQ(done, 1);

    Timeline endless(0.5f);
    int passes = 0;
    endless.t->SetHook("end", [&] { ++passes; });
    endless.t->Play(-1, 0, [&] { ++done; });
    // 3.1 s holds six full passes of 0.5 s. The odd frame keeps the count away from the exact
    // boundary at 3.0 s, where rounding could decide it.
    Frames(31);
    EXPECT_EQ(passes, 6);
    EXPECT_TRUE(endless.t->playing());

    Timeline instant(0);
    bool completed = false;
    // Even with no time to fill, completion waits for the next tick and does not run inside Play,
    // so the caller gets control back first.
    instant.t->Play([&] { completed = true; });
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(ToolkitTest, AHookMayReHookItselfOrStopThePlay) {
    Timeline tl(1.0f);
    std::vector<std::string> seen;
    // The function replaces its own hook while it is still running, so it exercises a hook slot
    // being overwritten in the middle of the call. It captures itself by reference and must
    // outlive the play.
    std::function<void()> again = [&] {
        seen.push_back("start");
        tl.t->SetHook("start", again);
    };
    tl.t->SetHook("start", again);
    tl.t->SetHook("mid", [&] {
        seen.push_back("mid");
        tl.t->Stop();
    });
    tl.t->SetHook("end", [&] { seen.push_back("end"); });
    tl.t->Play([&] { seen.push_back("done"); });
    // 1.5 s would be enough to reach end and the completion, so their absence comes from the Stop
    // inside mid.
    Frames(15);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "mid"}));

    // A hook that clears its neighbour's: the neighbour no longer runs, even when both fall in one step.
    Timeline both(1.0f);
    seen.clear();
    both.t->SetHook("start", [&] {
        seen.push_back("start");
        both.t->SetHook("mid", nullptr);
    });
    both.t->SetHook("mid", [&] { seen.push_back("mid"); });
    both.t->SetHook("end", [&] { seen.push_back("end"); });
    both.t->Play([&] { seen.push_back("done"); });
    // One step of 0.6 s crosses start at 0 and mid at 0.5 s together, so the cleared hook has to
    // be noticed between two labels of the same step. The following six frames carry the play past
    // 1 s.
    engine->Tick(0.6f);
    Frames(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end", "done"}));
}

TEST_F(ToolkitTest, ControllersChangePagesAndRefuseBadOnes) {
    auto com = std::make_shared<GComponent>();
    auto c = std::make_shared<toolkit::Controller>("cont_style", std::vector<std::string>{"positive", "negative"});
    com->AddController(c);
    std::vector<int32_t> changes;
    // The event carries the newly selected index as an int32_t. any_cast throws if the stored type
    // differs, so the handler depends on that exact type.
    c->onChanged.Add([&](toolkit::EventContext& e) { changes.push_back(std::any_cast<int32_t>(e.data)); });
    c->SetSelectedIndex(1);
    // Selecting the current page again raises no event. The bad index and the unknown name below
    // log an error and leave both the selection and previousIndex as they were.
    c->SetSelectedIndex(1);
    c->SetSelectedPage("positive");
    c->SetSelectedIndex(5);
    c->SetSelectedPage("sideways");
    EXPECT_EQ(changes, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(c->selectedIndex(), 0);
    EXPECT_EQ(c->previousIndex(), 1);
    EXPECT_EQ(support::ErrorLines(), (std::vector<std::string>{"[Controller]cont_style: no page at index 5",
                                                               "[Controller]cont_style: no page named sideways"}));
    EXPECT_EQ(com->GetController("cont_style"), c.get());
    EXPECT_EQ(com->GetControllerAt(3), nullptr);
}

TEST_F(ToolkitTest, ToolkitTweensMoveObjectsAndDisposeEndsThemWithoutCompletion) {
    auto parent = std::make_shared<GComponent>();
    auto child = std::make_shared<toolkit::GImage>();
    parent->AddChild(child);
    Timeline tl(1.0f);
    // Nesting the timeline's component under parent lets the later Dispose show that it reaches a
    // transition further down the tree.
    parent->AddChild(tl.com);
    int done = 0;
    toolkit::GTween::TweenScale(child.get(), {0.3f, 0.3f}, 0.3f)->SetEase(tween::Ease::OutBack).OnComplete([&] {
        ++done;
    });
    toolkit::GTween::TweenMove(parent.get(), {50, 60}, 0.2f);
    Frames(3);
    EXPECT_NEAR(child->scaleX(), 0.3f, 1e-4);
    EXPECT_EQ(parent->xy(), engine::Vector2(50, 60));
    EXPECT_EQ(done, 1);

    // From here four animations of one second are pending, counting the transition and the bar
    // below. Any that completed despite Dispose would raise done above 1.
    toolkit::GTween::TweenFade(child.get(), 0, 1)->OnComplete([&] { ++done; });
    toolkit::GTween::TweenRotate(parent.get(), 90, 1)->OnComplete([&] { ++done; });
    tl.t->Play([&] { ++done; });
    auto bar = std::make_shared<toolkit::GProgressBar>();
    parent->AddChild(bar);
    bar->TweenValue(80, 1, [&] { ++done; });
    Frames(2);
    EXPECT_TRUE(toolkit::GTween::IsTweening(child.get()));
    parent->Dispose();
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(child->isDisposed());
    EXPECT_FALSE(tl.t->playing());
    EXPECT_EQ(tween::Tweens::ActiveCount(), 0u);

    // A bar that lives reaches its value exactly and completes.
    auto live = std::make_shared<toolkit::GProgressBar>();
    live->TweenValue(33.3, 0.5f, [&] { ++done; });
    Frames(6);
    EXPECT_EQ(live->value(), 33.3);
    EXPECT_EQ(done, 2);
    // A float value from start to end.
    std::vector<float> values;
    toolkit::GTween::To(10, 20, 0.2f, [&](float v) { values.push_back(v); })->SetEase(tween::Ease::Linear);
    // Linear steps of 0.1 s over 0.2 s give 15 and then 20. The first value seen is 15, so the
    // setter is not called with the start value.
    Frames(3);
    EXPECT_EQ(values.back(), 20);
    EXPECT_NEAR(values.front(), 15, 1e-3);
}

TEST_F(ToolkitTest, TheWrapperDestroysItsObjectOnDisposeUnlessItsTargetWasCleared) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::GameObject* dropped = engine::GameObject::Create("Dropped");
    auto a = std::make_shared<toolkit::GGraph>();
    a->SetNativeObject(std::make_shared<toolkit::GoWrapper>(dropped));
    auto b = std::make_shared<toolkit::GGraph>();
    b->SetNativeObject(std::make_shared<toolkit::GoWrapper>(kept));
    EXPECT_EQ(b->displayObject()->wrapTarget(), kept);
    // Clearing the target detaches kept from its wrapper, so disposing b has no object to destroy,
    // while a still takes dropped with it.
    b->displayObject()->SetWrapTarget(nullptr);
    a->Dispose();
    b->Dispose();
    EXPECT_TRUE(dropped->IsDestroyed());
    EXPECT_FALSE(kept->IsDestroyed());
}

}  // namespace
}  // namespace toolkit_test
