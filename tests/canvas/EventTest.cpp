// A widget event whose listeners add, remove and invoke while they are called.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/Event.h"
#include "platform/engine/Debug.h"

namespace {

TEST(CanvasEvent, AListenerAddedOrRemovedDuringACallFollowsTheSnapshotRules) {
    canvas::Event<int> event;
    std::vector<std::string> heard;
    canvas::Event<int>::Id second = 0;
    event.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int) { heard.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}));
    heard.clear();
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "late 2"}));

    // Delegates are removed by owner and handler; a throwing listener keeps the others.
    struct Owner {
        void On(int) { ++calls; }
        int calls = 0;
    } owner;
    canvas::Event<int> other;
    engine::Debug::SetConsoleOutput(false);
    other.AddListener([](int) { throw std::runtime_error("listener failed"); });
    other.AddListener(canvas::Event<int>::Handler::Bind<&Owner::On>(&owner));
    other.Invoke(0);
    EXPECT_EQ(owner.calls, 1);
    other.RemoveListener(canvas::Event<int>::Handler::Bind<&Owner::On>(&owner));
    other.Invoke(0);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(other.Count(), 1u);
    engine::Debug::SetConsoleOutput(true);
}

// Seeded random operations from inside listeners, nested calls included: in every call each listener is called
// at most once, never after its removal, and never when it was added during that same call.
TEST(CanvasEvent, RandomChangesFromInsideListenersKeepEveryCallSound) {
    using Id = canvas::Event<int>::Id;
    std::mt19937 random(20240611);
    canvas::Event<int> event;
    std::set<Id> live;
    std::map<Id, int> addedDuring;          // the call that was running when it was added; 0 for none
    std::set<std::pair<int, Id>> calledIn;  // (call, listener)
    std::vector<int> calls;                 // the calls running now, innermost last
    int nextCall = 1;
    auto invoke = [&] {
        calls.push_back(nextCall++);
        event.Invoke(calls.back());
        calls.pop_back();
    };
    std::function<void()> addOne;
    addOne = [&] {
        auto id = std::make_shared<Id>(0);
        *id = event.AddListener([&, id](int call) {
            EXPECT_TRUE(live.count(*id)) << "a removed listener was called";
            EXPECT_NE(addedDuring[*id], call) << "a listener added during a call was called in it";
            EXPECT_TRUE(calledIn.insert({call, *id}).second) << "a listener was called twice in one call";
            switch (random() % 5) {
                case 0:
                    if (live.size() < 24)
                        addOne();
                    break;
                case 1:
                    if (!live.empty()) {
                        auto it = live.begin();
                        std::advance(it, random() % live.size());
                        event.RemoveListener(*it);
                        live.erase(it);
                    }
                    break;
                case 2:
                    if (calls.size() < 4)
                        invoke();
                    break;
                default:
                    break;
            }
        });
        live.insert(*id);
        addedDuring[*id] = calls.empty() ? 0 : calls.back();
    };
    for (int i = 0; i < 8; ++i)
        addOne();
    for (int round = 0; round < 300; ++round) {
        invoke();
        EXPECT_EQ(event.Count(), live.size());
        if (live.size() < 4)
            addOne();
    }
}

}  // namespace
