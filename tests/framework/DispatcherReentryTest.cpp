// Listeners that dispatch, dispose and change the tables from inside a delivery: once-listeners stay once,
// every delivery ends, and nothing freed is touched (the sanitizer build shows the last).
#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "platform/engine/Debug.h"

namespace {

using OnEvent = AppDispatcher::OnEvent;
using Calls = std::vector<std::string>;

constexpr AppMsgId kMsg = AppMsg::UI_SetLoadingUIProgress;
constexpr AppMsgId kOther = AppMsg::UI_HideLoadingUI;

AppDispatcher& D() {
    return AppDispatcher::Instance();
}

class DispatcherReentryTest : public ::testing::Test {
protected:
    void SetUp() override {
        D().Dispose();
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { D().Dispose(); }

    OnEvent Listener(const std::string& name, std::function<void()> then = nullptr) {
        return OnEvent::Lambda(this, [this, name, then](const std::any&) {
            calls.push_back(name);
            if (then)
                then();
        });
    }

    Calls calls;
};

// A once-listener of a list of two dispatches its own key again: the inner dispatch finds no once-listener, and
// the outer one calls the second once-listener once.
TEST_F(DispatcherReentryTest, NestedDispatchFromAOnceListenerCallsEachOnceListenerOnce) {
    int depth = 0;
    D().AddOnceListener(kMsg, Listener("o1", [&] {
                            if (++depth < 3)
                                D().Dispatch(kMsg);
                        }));
    D().AddOnceListener(kMsg, Listener("o2"));
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"o1", "o2"}));

    calls.clear();
    D().Dispatch(kMsg);
    EXPECT_TRUE(calls.empty());
}

// Priority listener P of one key dispatches the other; the lone once-listener O of the other dispatches the
// first: O is spent before it runs, so the dispatch that P makes from inside O calls nothing.
TEST_F(DispatcherReentryTest, AOnceListenerReachedAgainThroughAnotherKeyIsNotCalledAgain) {
    int depth = 0;
    D().AddPriorityListener(kOther, Listener("P", [&] {
                                if (++depth < 4)
                                    D().Dispatch(kMsg);
                            }));
    D().AddOnceListener(kMsg, Listener("O", [] { D().Dispatch(kOther); }));
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"O", "P"}));
}

// Two listeners of one delivery dispose the dispatcher (the first disposes the delivering one, the second its
// successor); a third adds listeners to the newest. The delivering dispatcher lives to the end of its delivery
// and calls nothing of the newest one, which keeps all that was added to it.
TEST_F(DispatcherReentryTest, TwoDisposeCallsDuringADeliveryLeaveTheNewDispatcherIntact) {
    AppDispatcher* delivering = &D();
    delivering->AddListener(kMsg, Listener("dispose delivering", [] { D().Dispose(); }));
    delivering->AddListener(kMsg, Listener("dispose successor", [] { D().Dispose(); }));
    delivering->AddListener(kMsg, Listener("fill newest", [this] {
                                D().AddListener(kMsg, Listener("newest normal"));
                                D().AddOnceListener(kMsg, Listener("newest once"));
                            }));
    delivering->AddOnceListener(kMsg, Listener("old once"));
    delivering->Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"dispose delivering", "dispose successor", "fill newest"}));

    calls.clear();
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"newest normal", "newest once"}));
}

// Random additions, removals, once-listeners, nested dispatches, Clear and Dispose, all made from inside
// listeners. Every delivery ends, and no once-listener is called more than once. GLIMWICK_TEST_SEED repeats a run.
TEST_F(DispatcherReentryTest, RandomChangesFromInsideListenersKeepTheDeliveryRules) {
    uint32_t seed = std::random_device{}();
    if (const char* fixed = std::getenv("GLIMWICK_TEST_SEED"))
        seed = static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const AppMsgId keys[] = {kMsg, kOther, AppMsg::UI_DisplayLoadingUI};
    constexpr int kHandlers = 5;
    constexpr int kMaxDepth = 4;
    // Listeners stop changing anything once a round has made this many calls, which keeps the lists from growing
    // without bound; the calls already under way still complete.
    constexpr int64_t kCallsPerRound = 5000;

    struct OnceRecord {
        OnEvent listener;
        int calls = 0;
    };
    std::deque<OnceRecord> onceRecords;  // stable addresses: each record owns its listener's identity
    std::vector<OnEvent> handlers;
    int depth = 0;
    int64_t roundCalls = 0;

    auto pickKey = [&] { return keys[random() % std::size(keys)]; };
    auto pickHandler = [&]() -> const OnEvent& { return handlers[random() % handlers.size()]; };
    std::function<void()> act;
    auto addOnce = [&](AppMsgId key) {
        OnceRecord& record = onceRecords.emplace_back();
        record.listener = OnEvent::Lambda(&record, [&record, &act](const std::any&) {
            ++record.calls;
            act();
        });
        D().AddOnceListener(key, record.listener);
    };
    act = [&] {
        if (++roundCalls > kCallsPerRound)
            return;
        for (int op = static_cast<int>(random() % 3); op > 0; --op) {
            const AppMsgId key = pickKey();
            switch (random() % 10) {
                case 0:
                    D().AddListener(key, pickHandler());
                    break;
                case 1:
                    D().AddPriorityListener(key, pickHandler());
                    break;
                case 2:
                    D().RemoveListener(key, pickHandler());
                    break;
                case 3:
                    D().RemovePriorityListener(key, pickHandler());
                    break;
                case 4:
                    addOnce(key);
                    break;
                case 5:
                    if (!onceRecords.empty())
                        D().RemoveOnceListener(key, onceRecords[random() % onceRecords.size()].listener);
                    break;
                case 6:
                case 7:
                    if (depth < kMaxDepth) {
                        ++depth;
                        D().Dispatch(key, std::any(depth));
                        --depth;
                    }
                    break;
                case 8:
                    if (random() % 4 == 0)
                        D().Clear();
                    break;
                default:
                    if (random() % 4 == 0)
                        D().Dispose();
                    break;
            }
        }
    };
    for (int i = 0; i < kHandlers; ++i)
        handlers.push_back(OnEvent::Lambda(&handlers, [&act](const std::any&) { act(); }));

    for (int round = 0; round < 300; ++round) {
        roundCalls = 0;
        for (int i = static_cast<int>(random() % 4); i > 0; --i) {
            D().AddListener(pickKey(), pickHandler());
            addOnce(pickKey());
        }
        D().Dispatch(pickKey());
        ASSERT_EQ(depth, 0) << "round " << round;
        for (size_t i = 0; i < onceRecords.size(); ++i)
            ASSERT_LE(onceRecords[i].calls, 1) << "once-listener " << i << " in round " << round;
    }
}

}  // namespace
