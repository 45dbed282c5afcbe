/*
 * Checks that a preference change made inside a change listener is delivered correctly while the
 * outer change is still being delivered. The manager's setters call the int32_t dispatcher before
 * they return, so a setter called in a listener runs a whole inner pass before the outer pass goes
 * on to its next listener. The first two tests fix this order and the effect of adding or removing
 * listeners in mid-pass by exact call lists. The third mirrors the nesting with its own stack of
 * expected changes under random operations. All of them share the fixture's manager, its list of
 * sent messages and the dispatcher singleton.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "tests/server/PreferencesTestSupport.h"

namespace preferences_test {
namespace {

using ::testing::ElementsAre;
using IntListener = PreferencesDispatcher<int32_t>::OnEvent;

// Gives both values, as in "3->5", so that a listener handed the newest value instead of its own
// change's values shows up in the comparison.
std::string Text(const ChangeValue<int32_t>& change) {
    return std::to_string(change.oldValue) + "->" + std::to_string(change.newValue);
}

TEST_F(PreferencesFixture, AListenerThatChangesPreferencesLeavesTheOthersTheirOwnChange) {
    Fill(R"({"curLevel":3})");
    auto& ints = PreferencesDispatcher<int32_t>::Instance();
    std::vector<std::string> heard;
    // Setting level 10 calls this lambda again with 5->10. The check for 5 stops the recursion
    // there.
    ints.AddListener("curLevel", IntListener::Lambda(this, [&](const ChangeValue<int32_t>& c) {
                         heard.push_back("A " + Text(c));
                         if (c.newValue == 5) {
                             mgr->SetExp(7);        // another key of the same type
                             mgr->SetCurLevel(10);  // this same key again
                         }
                     }));
    ints.AddListener(
        "curLevel", IntListener::Lambda(this, [&](const ChangeValue<int32_t>& c) { heard.push_back("B " + Text(c)); }));
    ints.AddListener(
        "exp", IntListener::Lambda(this, [&](const ChangeValue<int32_t>& c) { heard.push_back("exp " + Text(c)); }));

    // The order follows from the nesting. A hears 3->5 and sets exp, which delivers 0->7 at once.
    // It then sets level 10, which runs a full pass to A and B with 5->10, and only then does B
    // get the outer 3->5. The last change B hears is therefore not the current value, which is 10.
    mgr->SetCurLevel(5);
    EXPECT_THAT(heard, ElementsAre("A 3->5", "exp 0->7", "A 5->10", "B 5->10", "B 3->5"));
    EXPECT_EQ(mgr->CurLevel(), 10);
    EXPECT_EQ(mgr->preferences->curLevel, 10);
    // Both keys go out in one message with their final values; the passing value 5 is not sent.
    // The version is 1 because the filled record gave no data_ver.
    ASSERT_TRUE(mgr->SaveAutoDelayList());
    EXPECT_EQ(sent.at(0)["data"].dump(), R"({"exp":7,"curLevel":10,"data_ver":1})");
}

TEST_F(PreferencesFixture, ListenersThatRemoveThemselvesOrTheirNeighbourEndTheirPass) {
    Fill();
    auto& ints = PreferencesDispatcher<int32_t>::Instance();
    std::vector<std::string> heard;
    // Declared before the lambdas, which capture them by reference: when a lambda runs, it reads
    // the listener assigned here later and can remove exactly that one.
    IntListener self, neighbour, other;
    self = IntListener::Lambda(this, [&](const ChangeValue<int32_t>&) {
        heard.push_back("self");
        ints.RemoveListener("curLevel", self);
        ints.AddListener("curLevel", self);  // back at the end of the list: not again in this pass
    });
    neighbour = IntListener::Lambda(&heard, [&](const ChangeValue<int32_t>&) {
        heard.push_back("neighbour");
        ints.RemoveListener("curLevel", other);
    });
    other = IntListener::Lambda(&ints, [&](const ChangeValue<int32_t>&) { heard.push_back("other"); });
    ints.AddListener("curLevel", self);
    ints.AddListener("curLevel", neighbour);
    ints.AddListener("curLevel", other);

    // The pass keeps to the listeners it started with: "other" is still called although
    // "neighbour" has just removed it, and "self" is not called a second time after adding itself
    // again. The list left behind is neighbour, self, and the next change shows that order.
    mgr->SetCurLevel(2);
    EXPECT_THAT(heard, ElementsAre("self", "neighbour", "other"));
    heard.clear();
    mgr->SetCurLevel(3);
    EXPECT_THAT(heard, ElementsAre("neighbour", "self"));
}

// Random changes, saves, flushes and listener changes made from inside change listeners: every pass ends,
// each listener hears a change at most once and reads that change's own old and new values, and what finally
// goes out is what the record holds.
TEST_F(PreferencesFixture, RandomChangesFromInsideListenersStayConsistent) {
    // The seed differs on each run. The trace prints it with a failure, so that the same sequence
    // can be repeated by putting that number here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };

    // With data_ver 100 in the record, the first message must carry 101, which the version check
    // at the end relies on.
    Fill(R"({"data_ver":100})");
    const std::vector<std::string> keys = {"curLevel", "exp", "level", "diffIndex"};
    auto set = [this](const std::string& key, int32_t value) {
        if (key == "curLevel")
            mgr->SetCurLevel(value);
        else if (key == "exp")
            mgr->SetExp(value);
        else if (key == "level")
            mgr->SetLevel(value);
        else
            mgr->SetDiffIndex(value);
    };
    auto current = [this](const std::string& key) {
        if (key == "curLevel")
            return mgr->CurLevel();
        if (key == "exp")
            return mgr->Exp();
        if (key == "level")
            return mgr->Level();
        return mgr->DiffIndex();
    };

    // One expected change. The id tells apart two changes with the same key and values, so that
    // "heard twice" is judged for each change and not for each value.
    struct Delivery {
        int id;
        std::string key;
        ChangeValue<int32_t> change;
    };
    std::vector<Delivery> deliveries;  // the changes being delivered, innermost last
    int nextDelivery = 0;
    std::set<std::pair<int, int>> calls;  // (listener, delivery)
    int depth = 0;
    int steps = 0;

    struct Entry {
        std::string key;
        IntListener listener;
        bool added = false;
    };
    std::vector<std::unique_ptr<Entry>> entries;  // kept to the end: a removed listener may still finish its pass
    auto& ints = PreferencesDispatcher<int32_t>::Instance();

    // Declared empty first because the two lambdas need each other: a listener calls act, and act
    // can create listeners.
    std::function<void()> act;
    auto makeListener = [&](const std::string& key) {
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        // The index of the entry about to be pushed. The lambda captures it by value, as this
        // local is gone when the listener runs; everything else it uses lives in the test body.
        const int id = static_cast<int>(entries.size());
        entry->listener = IntListener::Lambda(entry.get(), [&, id](const ChangeValue<int32_t>& c) {
            ASSERT_FALSE(deliveries.empty());
            // This reference points into a vector that act can grow, so it must not be used after
            // the call to act below.
            const Delivery& d = deliveries.back();
            EXPECT_EQ(d.key, entries[static_cast<size_t>(id)]->key);
            EXPECT_EQ(Text(c), Text(d.change));
            EXPECT_TRUE(calls.insert({id, d.id}).second) << "listener " << id << " heard change " << d.id << " twice";
            // An action from the main loop runs at depth 1, so listeners can nest two more, down
            // to depth 3. Steps count over the whole test: from the 4000th on, listeners still
            // check their change but start nothing new.
            if (depth < 3 && ++steps < 4000)
                act();
        });
        entry->added = true;
        ints.AddListener(key, entry->listener);
        entries.push_back(std::move(entry));
    };

    act = [&] {
        ++depth;
        const int op = roll(10);
        if (op < 5) {
            const std::string& key = keys[static_cast<size_t>(roll(4))];
            const int32_t value = roll(5);
            const int32_t old = current(key);
            // Setting the value already held must deliver nothing, so no expectation is pushed. A
            // listener called all the same would meet an empty stack or the change of an outer
            // pass. With values 0 to 4 this case comes up often.
            if (old != value)
                deliveries.push_back({nextDelivery++, key, ChangeValue<int32_t>(old, value)});
            set(key, value);
            // The setter has finished its pass by now, inner ones included, so the top of the
            // stack is again the change pushed above.
            if (old != value)
                deliveries.pop_back();
            EXPECT_EQ(mgr->preferences->curLevel, mgr->CurLevel());
        } else if (op == 5) {
            makeListener(keys[static_cast<size_t>(roll(4))]);
        } else if (op == 6 && !entries.empty()) {
            // The entry itself is on the heap, so this reference stays good even if the vector of
            // entries grows.
            Entry& entry = *entries[static_cast<size_t>(roll(static_cast<int>(entries.size())))];
            if (entry.added)
                ints.RemoveListener(entry.key, entry.listener);
            else
                ints.AddListener(entry.key, entry.listener);
            entry.added = !entry.added;
        } else if (op == 7) {
            // With the link down the save still records its message, but the send reports failure
            // and the keys have to go out again later.
            linkUp = roll(2) == 0;
            mgr->SaveAutoDelayList();
        } else {
            mgr->PropCount()[static_cast<size_t>(roll(4))] = roll(9);
            mgr->SavePropCount();
        }
        --depth;
    };

    for (int i = 0; i < 6; ++i)
        makeListener(keys[static_cast<size_t>(i % 4)]);
    for (int round = 0; round < 300; ++round)
        act();
    EXPECT_EQ(depth, 0);

    // The re-login sends whatever is still pending, changed since or not.
    linkUp = true;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginSucceed, 2);
    // Failed sends are in the list too, and each used up a version: after 100, sent[0] has 101 and
    // sent[2] has 103, whatever the link reported.
    EXPECT_FALSE(mgr->HasUnsentKeys());
    // Versions rise by one per message; the last message holding a key holds the record's final value.
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i]["data"]["data_ver"], 101 + static_cast<int64_t>(i));
    for (const std::string& key : keys) {
        EXPECT_EQ(mgr->preferences->WriteMember(key), current(key));
        // Searching from the back finds the newest message with the key. Older ones may hold
        // outdated values, and a key that was never sent is not checked here.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if ((*it)["data"].contains(key)) {
                EXPECT_EQ((*it)["data"][key], current(key)) << key;
                break;
            }
        }
    }
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if ((*it)["data"].contains("propCount")) {
            EXPECT_EQ((*it)["data"]["propCount"], mgr->preferences->WriteMember("propCount"));
            break;
        }
    }
    // The listeners refer to locals of this test, while the dispatcher outlives it, so they must
    // be gone before the body ends.
    for (auto& entry : entries) {
        if (entry->added)
            ints.RemoveListener(entry->key, entry->listener);
    }
}

}  // namespace
}  // namespace preferences_test
