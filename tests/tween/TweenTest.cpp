// Eases, tween timing, loops, time scale, kill and complete, and the engine-object shortcuts.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"
#include "tests/tween/TweenFixture.h"

namespace tween_test {
namespace {

using tween::Ease;
using tween::Tweens;

// Checks the ease curves against independently written formulas, then the life of a tween: delay,
// loops, time scale, pause, kill and completion, followed by the shortcuts for transforms and
// cameras. Most tests tween a local variable through a getter and a setter, tick the fixture's
// engine in 0.1 s frames and compare the value with one worked out by hand. Where a value is
// checked midway the ease is set to Linear, so progress equals elapsed time divided by duration.
// Completion counters show that an end is reported once, or not at all after a kill.
struct EaseCase {
    Ease ease;
    const char* name;
    // A plain function pointer is enough because the table's lambdas capture nothing; kPi and kS
    // are constants at namespace scope.
    double (*formula)(double);
};

constexpr double kPi = std::numbers::pi;
// Sets how far the Back curves overshoot. OutBack at 0.5 gives 1 - 2.70158 * 0.125 + 1.70158 *
// 0.25, about 1.088, so a value may pass its target before settling.
constexpr double kS = 1.70158;

TEST(EaseTable, EveryCurveMatchesItsFormulaAtTheSamplePoints) {
    const std::vector<EaseCase> cases = {
        {Ease::Linear, "Linear", [](double t) { return t; }},
        {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, "InOutSine", [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
        {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
        {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
        {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InOutCubic, "InOutCubic",
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {Ease::InBack, "InBack", [](double t) { return (kS + 1) * t * t * t - kS * t * t; }},
        {Ease::OutBack, "OutBack",
         [](double t) { return 1 + (kS + 1) * std::pow(t - 1, 3) + kS * std::pow(t - 1, 2); }},
    };
    for (const EaseCase& c : cases) {
        // The samples cover both ends, a point inside the first half and the middle, where the
        // InOut formulas switch branch. All four are exact in float, so the cast adds no error of
        // its own.
        for (double t : {0.0, 0.25, 0.5, 1.0})
            EXPECT_NEAR(tween::Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5) << c.name << " at " << t;
    }
    // Tweens that set no ease follow this curve, so changing the default would alter their midway
    // values.
    EXPECT_EQ(tween::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, AValueTweenStartsAfterItsDelayEndsOnItsValueAndCompletesOnce) {
    float value = 10;
    int completions = 0;
    auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 20.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Frames(4);  // within the delay
    EXPECT_FLOAT_EQ(value, 10);
    value = 12;  // read as the start when the delay has passed
    Frames(2);
    EXPECT_NEAR(value, 12.8f, 1e-3);  // 0.1 s into 1 s from 12 to 20
    // Brings the total to 1.5 s, the delay of 0.5 plus the duration of 1. The three frames after
    // that check that the completion does not repeat.
    Frames(9);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsActive());
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
    struct Case {
        int32_t loops;
        tween::LoopType type;
        float end;
    };
    // Yoyo turns round on every other loop, so an odd count ends on 1 and an even count back on 0.
    // Restart runs forward each time and ends on 1.
    for (const Case& c : {Case{1, tween::LoopType::Yoyo, 1}, Case{2, tween::LoopType::Yoyo, 0},
                          Case{3, tween::LoopType::Yoyo, 1}, Case{2, tween::LoopType::Restart, 1}}) {
        float value = 0;
        int completions = 0;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.4f)
            ->SetLoops(c.loops, c.type)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completions; });
        // Three seconds outlast the longest case, three loops of 0.4 s.
        Frames(30);
        EXPECT_FLOAT_EQ(value, c.end) << c.loops;
        EXPECT_EQ(completions, 1) << c.loops;
    }
    // Without end: still going after many loops, never complete.
    float value = 0;
    bool completed = false;
    auto endless = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.4f);
    endless->SetLoops(-1, tween::LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Ten seconds cover 25 loops. An endless tween has no finite length, so Duration() reports -1.
    Frames(100);
    EXPECT_TRUE(endless->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(endless->Duration(), -1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    float game = 0, real = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so it keeps moving while the scale is 0.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Frames(2);
    engine::Time::SetTimeScale(0);
    const float frozen = game;
    Frames(4);
    EXPECT_FLOAT_EQ(game, frozen);
    // Two frames before the freeze and four during it make 0.6 s for the unscaled tween. The other
    // resumes from 0.2 and reaches 0.3 after one more frame, with no jump to catch up.
    EXPECT_NEAR(real, 0.6f, 1e-4);
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_NEAR(game, 0.3f, 1e-4);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndCompleteJumpsToTheEndOnce) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    // The address alone serves as the key for finding tweens; the number stored there is not used.
    int target = 0;
    auto ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    ta->SetTarget(&target).OnComplete([&] { ++aDone; });
    auto tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    tb->OnComplete([&] { ++bDone; });
    Frames(2);
    const float stoodAt = a;
    // The count is 1 because tb has no target and is left alone.
    EXPECT_EQ(Tweens::Kill(&target), 1u);
    tb->Complete();
    tb->Complete();
    // Kill(true) asks for completion, but tb has already completed, so bDone stays at 1.
    tb->Kill(true);
    Frames(20);
    EXPECT_FLOAT_EQ(a, stoodAt);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(bDone, 1);
    // Kill with completion by target.
    float c = 0;
    int cDone = 0;
    Tweens::To([&] { return c; }, [&](float v) { c = v; }, 5.0f, 1.0f)->SetTarget(&target).OnComplete([&] { ++cDone; });
    EXPECT_TRUE(Tweens::IsTweening(&target));
    // No frame has run since this tween was made, so both the jump to 5 and the callback happen
    // inside the call.
    Tweens::Kill(&target, true);
    EXPECT_FLOAT_EQ(c, 5);
    EXPECT_EQ(cDone, 1);
    EXPECT_FALSE(Tweens::IsTweening(&target));
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    float value = 0;
    auto t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    t->SetEase(Ease::Linear);
    Frames(2);
    t->Pause();
    // Half a second passes while paused and is not made up later: the value goes from 0.2 to 0.3
    // on the first frame after Play. A paused tween still counts as active.
    Frames(5);
    EXPECT_NEAR(value, 0.2f, 1e-4);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    t->Play();
    Frames(1);
    EXPECT_NEAR(value, 0.3f, 1e-4);
}

TEST_F(TweenTest, DelayedCallsRunOnceAndCanBeCancelled) {
    int ran = 0, cancelled = 0, real = 0;
    Tweens::DelayedCall(0.3f, [&] { ++ran; });
    auto c = Tweens::DelayedCall(0.3f, [&] { ++cancelled; });
    // The last argument selects unscaled time, so this call comes due after 0.3 s even with the
    // scale at 0.
    Tweens::DelayedCall(
        0.3f, [&] { ++real; }, true);
    engine::Time::SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(ran, 0);
    engine::Time::SetTimeScale(1);
    // Killed before any scaled time has passed, so the call is cancelled while its full delay is
    // still ahead.
    c->Kill();
    // 0.2 s of scaled time is short of the 0.3 s delay, which shows that the frozen frames did not
    // count. Two more frames pass it.
    Frames(2);
    EXPECT_EQ(ran, 0);
    Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, IntTweensShowRoundedValues) {
    int32_t n = 0;
    std::vector<int32_t> seen;
    // OnUpdate runs after the setter, so n already holds this frame's value. Each frame adds 1,
    // and rounding matters because a sum such as 2.9999 would otherwise show as 2.
    Tweens::To([&] { return n; }, [&](int32_t v) { n = v; }, 10, 1.0f)->SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(n);
    });
    Frames(10);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TweenTest, ShortcutsMoveScaleTurnAndSizeEngineObjects) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    engine::Transform* tr = go->transform();
    tween::DOLocalMove(tr, {3, 4, 0}, 1.0f)->SetEase(Ease::Linear);
    tween::DOScale(tr, 2.0f, 1.0f);
    // The scale tween keeps the default ease, which does not matter here because it is checked at
    // its end.
    Frames(10);
    EXPECT_EQ(tr->localPosition(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(tr->localScale(), engine::Vector3(2, 2, 2));

    // Relative and single-axis moves keep the other axes.
    tween::DOLocalMoveX(tr, 1.0f, 0.5f)->SetRelative();
    Frames(5);
    EXPECT_EQ(tr->localPosition(), engine::Vector3(4, 4, 0));

    // A turn to 720 degrees goes round twice: an eighth of the way in, it stands at 90.
    tween::DOLocalRotateZ(tr, 720, 0.8f)->SetEase(Ease::Linear);
    // 720 degrees in 0.8 s is 90 per frame. After five frames the turn stands at 450, which reads
    // back as 90, so a tween taking the shortest way round would fail here.
    Frames(1);
    EXPECT_NEAR(tr->localEulerAngles().z, 90, 1e-2);
    Frames(4);
    EXPECT_NEAR(tr->localEulerAngles().z, 90, 1e-2);  // 450
    // Runs the turn past its end before the camera part begins.
    Frames(5);

    auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    tween::DOOrthoSize(camera, 6.4f, 0.8f)->SetEase(Ease::InSine);
    Frames(8);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
}

TEST_F(TweenTest, AShakeMovesAboutItsStartFadesAndEndsThere) {
    // A fixed seed makes the shake's offsets the same on every run.
    engine::Random::InitState(7);
    engine::Transform* tr = engine::GameObject::Create("Shaken")->transform();
    tr->SetLocalPosition({1, 2, 0});
    bool done = false;
    tween::ShakeOptions options;
    options.strength = 0.2f;
    options.vibrato = 100;
    tween::DOShakePosition(tr, 1.0f, options)->OnComplete([&] { done = true; });
    float largest = 0;
    bool moved = false;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        // Measured from the resting position, since the strength of 0.2 limits the distance from
        // there and not the step between frames.
        const float off = engine::Vector3::Distance(tr->localPosition(), {1, 2, 0});
        largest = std::max(largest, off);
        moved = moved || off > 1e-4f;
    }
    // Without this check a shake that did nothing would pass the upper limit as well.
    EXPECT_TRUE(moved);
    EXPECT_LE(largest, 0.2f + 1e-4f);
    Frames(2);
    EXPECT_TRUE(done);
    // Compared exactly, because any leftover offset would build up when an object is shaken
    // repeatedly.
    EXPECT_EQ(tr->localPosition(), engine::Vector3(1, 2, 0));
}

TEST_F(TweenTest, DestroyingTheObjectEndsItsTweensWithoutCompletion) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child", parent);
    int completions = 0;
    tween::DOLocalMoveX(parent->transform(), 5, 1)->OnComplete([&] { ++completions; });
    tween::DOScale(child->transform(), 3.0f, 1)->OnComplete([&] { ++completions; });
    Frames(2);
    // Destroying the parent takes the child along, so the child's own scale tween has to end too.
    // Twenty frames exceed the 1 s both tweens had, leaving time for a wrong completion to show.
    engine::Destroy(parent);
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Tweens::KillAll(), 0u);
}

TEST_F(TweenTest, TheRootSurvivesSceneLoadsAndItsEndEndsEveryTween) {
    engine::GameObject* root = Tweens::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "[Tween]");
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
    bool completed = false;
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)->OnComplete([&] { completed = true; });
    // The tween lives no longer than the root that runs it. Five frames cover its 0.2 s more than
    // twice, yet it must not complete.
    engine::Destroy(root);
    Frames(5);
    EXPECT_FALSE(completed);
    // The next tween stands the runner up again.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)->OnComplete([&] { completed = true; });
    Frames(3);
    EXPECT_TRUE(completed);
    EXPECT_NE(Tweens::Root(), nullptr);
}

}  // namespace
}  // namespace tween_test
