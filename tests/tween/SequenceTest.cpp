// Sequences, and tweens whose callbacks kill, start and complete tweens while the runner steps.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/tween/TweenFixture.h"

namespace tween_test {
namespace {

using tween::Ease;
using tween::Tweens;

// Checks how sequences lay out, play, complete and kill their tracks, and how the runner copes
// when callbacks change the set of tweens during a step. Span makes a tween that reads and writes
// nothing, so its length and delay are all that matter to the layout cases. The other tests write
// to locals or count callbacks, tick the fixture's engine and compare. The last one applies random
// kills, starts and completions from inside callbacks and checks limits that must hold whatever
// the order.
tween::TweenPtr Span(float duration, float delay = 0) {
    auto t = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, duration);
    t->SetDelay(delay);
    return t;
}

TEST_F(TweenTest, ASequenceLastsAsLongAsItsLongestTrack) {
    struct Case {
        const char* name;
        std::function<void(tween::Sequence&)> build;
        float duration;
    };
    // Append starts at the current end, Join starts with the last appended tween, and Insert takes
    // an absolute time. In "join longer" the second tween starts at 1, the joined one starts there
    // too and lasts 2, which gives 3.
    const std::vector<Case> cases = {
        {"append", [](tween::Sequence& s) { s.Append(Span(1)).Append(Span(0.5f)); }, 1.5f},
        {"join shorter", [](tween::Sequence& s) { s.Append(Span(1)).Join(Span(0.5f)); }, 1},
        {"join longer", [](tween::Sequence& s) { s.Append(Span(1)).Append(Span(0.5f)).Join(Span(2)); }, 3},
        {"insert beyond", [](tween::Sequence& s) { s.Append(Span(1)).Insert(2, Span(0.5f)); }, 2.5f},
        {"insert inside", [](tween::Sequence& s) { s.Append(Span(1)).Insert(0.2f, Span(0.5f)); }, 1},
        {"prepend", [](tween::Sequence& s) { s.Append(Span(1)).Prepend(Span(0.5f)); }, 1.5f},
        {"delay counts", [](tween::Sequence& s) { s.Append(Span(1, 0.5f)); }, 1.5f},
        {"interval", [](tween::Sequence& s) { s.Append(Span(1)).AppendInterval(0.25f).Append(Span(1)); }, 2.25f},
    };
    for (const Case& c : cases) {
        auto s = Tweens::MakeSequence();
        c.build(*s);
        EXPECT_FLOAT_EQ(s->Duration(), c.duration) << c.name;
        // Ends the unplayed sequence here, so it is not left to the runner while the next case is
        // built.
        s->Kill();
    }
}

TEST_F(TweenTest, ASequencePlaysItsTracksInTimeAndCompletesOnce) {
    std::vector<std::string> order;
    float a = 0, b = 0;
    auto s = Tweens::MakeSequence();
    auto ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f);
    ta->OnComplete([&] { order.push_back("a"); });
    auto tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f);
    tb->OnComplete([&] { order.push_back("b"); });
    // The first track fills 0 to 0.5 s and the second 0.5 to 1.0 s, with the callback on the
    // border. The track ending there must report before the callback runs.
    s->Append(ta).AppendCallback([&] { order.push_back("between"); }).Append(tb);
    s->OnComplete([&] { order.push_back("sequence"); });
    // At 0.3 s the second track has not started, so b must still be untouched. The later checks
    // fall at 0.7 s, between the two ends, and at 1.2 s, after both.
    Frames(3);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, 0);
    Frames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "between"}));
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "between", "b", "sequence"}));
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CompleteOnASequenceRunsEveryTrackToItsEndAndFiresOnce) {
    float a = 0, b = 0;
    int done = 0, callbacks = 0;
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 2.0f, 1.0f))
        .AppendCallback([&] { ++callbacks; })
        .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 3.0f, 1.0f));
    s->OnComplete([&] { ++done; });
    Frames(1);
    // Called at 0.1 s, so both tracks and the callback still lie ahead and have to be carried out
    // by the jump. The second call finds a finished sequence and must change nothing.
    s->Complete();
    s->Complete();
    Frames(20);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_FLOAT_EQ(b, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, KillingASequenceEndsItsTracksToo) {
    float a = 0;
    int done = 0;
    auto track = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    track->OnComplete([&] { ++done; });
    auto s = Tweens::MakeSequence();
    // Track and sequence share one counter, so a completion from either would show up in done.
    s->Append(track).OnComplete([&] { ++done; });
    Frames(2);
    s->Kill();
    const float at = a;
    Frames(20);
    EXPECT_FLOAT_EQ(a, at);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(track->IsActive());
}

// Each frame: how often each tween's update ran.
struct Calls {
    // The restarting test counts under key 0 for its whole chain of tweens, so an old tween and
    // its replacement both running in one frame would show as 2.
    std::map<int, int> perTween;
    void Reset() { perTween.clear(); }
};

TEST_F(TweenTest, AnUpdateThatKillsItselfAndStartsAgainRunsOncePerFrame) {
    Calls calls;
    int starts = 0;
    std::function<void()> start = [&] {
        ++starts;
        // The callback has to kill its own tween, but the handle does not exist until To returns.
        // The shared box is captured first and read when the callback runs.
        auto t = std::make_shared<tween::TweenPtr>();
        *t = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
        (*t)->OnUpdate([&, t] {
            ++calls.perTween[0];
            (*t)->Kill();
            // The limit ends the chain. A replacement waits for the following frame, so ten starts
            // fit within the twelve frames.
            if (starts < 10)
                start();
        });
    };
    start();
    for (int f = 0; f < 12; ++f) {
        calls.Reset();
        Frames(1);
        EXPECT_LE(calls.perTween[0], 1) << f;
    }
    EXPECT_EQ(starts, 10);
}

TEST_F(TweenTest, AnUpdateThatKillsItsNeighbourStopsItInThatSameFrame) {
    int first = 0, second = 0;
    // Declared before the first tween because that tween's callback refers to it, and filled in
    // before any frame runs.
    tween::TweenPtr neighbour;
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)->OnUpdate([&] {
        ++first;
        neighbour->Kill();
    });
    neighbour = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    neighbour->OnUpdate([&] { ++second; });
    Frames(3);
    // The callback kills its neighbour on all three frames, so repeating Kill on a dead tween is
    // harmless. second stays 0 because the kill takes effect before the neighbour's turn in the
    // very first frame.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
}

TEST_F(TweenTest, RandomOperationsFromInsideCallbacksKeepEveryStepSound) {
    const uint32_t seed = std::random_device{}();
    // The seed differs on each run and is printed on failure. Put that value in its place to
    // repeat the same choices.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<tween::TweenPtr> live;
    std::map<const tween::Tween*, int> updatesThisFrame;
    // Keyed by address. live holds every tween made and drops none, so an address is not reused
    // and two tweens cannot share a count.
    std::map<const tween::Tween*, int> completions;
    int next = 0;
    std::function<tween::TweenPtr()> make = [&]() -> tween::TweenPtr {
        const int id = next++;
        (void)id;
        auto t = std::make_shared<tween::TweenPtr>();
        // Gives 0 to 0.4 s in steps of 0.1, so tweens of no length take part as well.
        const float duration = static_cast<float>(rng() % 5) * 0.1f;
        *t = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, duration);
        tween::Tween* raw = t->get();
        auto act = [&, raw] {
            // Two of the six outcomes do nothing. KillAll needs a further one in twenty, about 1
            // in 120 callbacks, so it does not keep emptying the runner.
            switch (rng() % 6) {
                case 0:
                    if (!live.empty())
                        live[rng() % live.size()]->Kill(rng() % 2 == 0);
                    break;
                case 1:
                    // The cap stops growth, since a new tween carries the same callbacks and can
                    // start more.
                    if (live.size() < 60)
                        live.push_back(make());
                    break;
                case 2:
                    if (!live.empty())
                        live[rng() % live.size()]->Complete();
                    break;
                case 3:
                    if (rng() % 20 == 0)
                        Tweens::KillAll(rng() % 2 == 0);
                    break;
                default:
                    break;
            }
            (void)raw;
        };
        (*t)->OnUpdate([&, raw, act] {
            // Counted before acting, because the action may kill or complete this same tween.
            ++updatesThisFrame[raw];
            act();
        });
        (*t)->OnComplete([&, raw, act] {
            ++completions[raw];
            act();
        });
        (*t)->SetLoops(static_cast<int32_t>(rng() % 3) + 1,
                       rng() % 2 ? tween::LoopType::Yoyo : tween::LoopType::Restart);
        return *t;
    };
    for (int i = 0; i < 30; ++i)
        live.push_back(make());
    for (int frame = 0; frame < 200; ++frame) {
        updatesThisFrame.clear();
        Frames(1, 0.05f);
        for (const auto& [t, n] : updatesThisFrame)
            ASSERT_LE(n, 2) << "frame " << frame;  // its step and at most one Complete() from a neighbour
        if (live.size() < 10)
            live.push_back(make());
    }
    // Checked over the whole run: a tween that completed once must not do so again through a later
    // Complete, Kill(true) or KillAll(true).
    for (const auto& [t, n] : completions)
        ASSERT_LE(n, 1);
}

}  // namespace
}  // namespace tween_test
