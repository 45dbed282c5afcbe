/*
 * Checks which per-frame handlers TickUpdateMgr runs, in what order, and what happens when
 * handlers change the lists while these are being run. The fixture initialises the manager and
 * collects handler names in one shared record; a test registers actions, calls Tick and compares
 * the record with the expected sequence. Handlers sit either in the general list or in a numbered
 * slot of an update type, and are removed with the same action and place they were added with. The
 * last test makes such changes at random and checks run counts instead of an order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MgrTestSupport.h"
#include "framework/timer/TickUpdateMgr.h"
#include "platform/runtime/Exceptions.h"

namespace {

using Action = TickUpdateMgr::Action;
using engine::LogType;

class TickUpdateMgrTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mgr = TickUpdateMgr::Instance();
        mgr->Init();
    }

    // A handler that records its name.
    Action Named(const std::string& name) {
        // The name is captured by value because the handler runs long after this method has
        // returned. Each call makes a separate action, so a test that wants to remove a handler
        // keeps the one it added.
        return Action::Lambda(this, [this, name] { calls.push_back(name); });
    }

    TickUpdateMgr* mgr = nullptr;
    // Names in the order of running, from whichever list they came. Tests with several cases or
    // frames clear it in between, or old names would spoil the next comparison.
    std::vector<std::string> calls;
};

TEST_F(TickUpdateMgrTest, GeneralHandlersRunFirstThenSlotsLowestFirst) {
    // Slot 7 ends up in slot 4, as the size check below shows, and so runs after slots 0 and 2
    // although it was added first.
    mgr->Add(Named("slot4"), TickUpdateType::Update, 7);
    mgr->Add(Named("slot0"), TickUpdateType::Update, 0);
    // Handlers that share a slot run in the order they were added.
    mgr->Add(Named("slot2a"), TickUpdateType::Update, 2);
    mgr->Add(Named("slot2b"), TickUpdateType::Update, 2);
    mgr->AddUpdate(Named("general"));
    mgr->Add(Named("late"), TickUpdateType::LateUpdate, 1);
    // The cast makes a type value that the manager does not serve; such a handler is dropped
    // without an error, so its name must not turn up in the record.
    mgr->Add(Named("ignored"), static_cast<TickUpdateType>(4), 0);
    EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 4)->size(), 1u);
    Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"general", "slot0", "slot2a", "slot2b", "slot4", "late"}));
}

TEST_F(TickUpdateMgrTest, FixedHandlersRunInTheFixedStep) {
    mgr->Add(Named("fixed"), TickUpdateType::FixedUpdate, 0);
    // One frame of 0.02 s is expected to hold exactly one fixed step, hence a single entry in the
    // record.
    Tick(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"fixed"});
}

// A handler that removes itself, in the general list or a slot list, never makes its neighbour miss the frame;
// a later handler it removes does not run.
TEST_F(TickUpdateMgrTest, RemovalDuringARunKeepsTheRestOfTheList) {
    struct Case {
        const char* name;
        bool general;
        bool removeLater;
        std::vector<std::string> expected;
    } cases[] = {
        {"general, itself", true, false, {"a", "b", "c"}},
        {"slot, itself", false, false, {"a", "b", "c"}},
        {"general, a later one", true, true, {"a", "b"}},
        {"slot, a later one", false, true, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        const Action a = Named("a"), cAction = Named("c");
        // Declared first and assigned next, since the lambda may pick its own action as the
        // victim.
        Action b;
        b = Action::Lambda(this, [&] {
            calls.push_back("b");
            // The handler in the middle removes either itself, and then c must still get its turn
            // although the list has shrunk by one, or c, which then must not run.
            const Action& victim = c.removeLater ? cAction : b;
            if (c.general) {
                mgr->RemoveUpdate(victim);
            } else {
                mgr->Remove(victim, TickUpdateType::Update, 1);
            }
        });
        for (const Action& h : {a, b, cAction}) {
            if (c.general) {
                mgr->AddUpdate(h);
            } else {
                mgr->Add(h, TickUpdateType::Update, 1);
            }
        }
        Tick(0.02f);
        EXPECT_EQ(calls, c.expected);
        // Clears both places without asking which one the case used, and b or c may be gone
        // already, so removing a handler that is not there has to do nothing.
        for (const Action& h : {a, b, cAction}) {
            mgr->RemoveUpdate(h);
            mgr->Remove(h, TickUpdateType::Update, 1);
        }
        EXPECT_TRUE(mgr->GeneralList().empty());
        // The two kinds of list differ when empty: the general one stays as an empty list, while
        // an emptied slot is reported as null.
        EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 1), nullptr);
    }
}

TEST_F(TickUpdateMgrTest, AHandlerAddedDuringARunRunsInTheSamePass) {
    const Action added = Named("added");
    mgr->Add(Action::Lambda(this,
                            [&] {
                                calls.push_back("first");
                                // The new handler lands at the end of the very list being run, and
                                // the pass still reaches it. This holds for a handler new to the
                                // list; one that is removed and added back during the pass waits
                                // for the next frame, as the tests further down show.
                                mgr->Add(added, TickUpdateType::Update, 0);
                            }),
             TickUpdateType::Update, 0);
    // One frame only, because in a second one the first handler would add the same action again.
    Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(TickUpdateMgrTest, ALoneSlotHandlerRemovingItselfEmptiesTheSlot) {
    Action self;
    self = Action::Lambda(this, [&] {
        calls.push_back("self");
        // The slot loses its last handler while it is being run, so the pass has to finish
        // although its list is now empty. The second frame shows that the handler does not come
        // back.
        mgr->Remove(self, TickUpdateType::Update, 3);
    });
    mgr->Add(self, TickUpdateType::Update, 3);
    Tick(0.02f, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"self"});
    EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 3), nullptr);
}

TEST_F(TickUpdateMgrTest, SlotErrorsAreLoggedOneByOneGeneralErrorsEndTheStep) {
    // An exception from a slot handler is caught around that one call and logged as an Error, so
    // the neighbour in the same slot still runs.
    mgr->Add(Action::Lambda(this, [] { throw runtime::InvalidOperationException("slot boom"); }),
             TickUpdateType::Update, 0);
    mgr->Add(Named("after"), TickUpdateType::Update, 0);
    Tick(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    EXPECT_EQ(Lines(LogType::Error), std::vector<std::string>{"InvalidOperationException: slot boom"});

    calls.clear();
    // Both slot handlers are still registered here. The exception from the general list ends the
    // step before any slot is reached, so the record stays empty and the log type is Exception,
    // not Error.
    mgr->AddUpdate(Action::Lambda(this, [] { throw runtime::InvalidOperationException("general boom"); }));
    Tick(0.02f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Lines(LogType::Exception), std::vector<std::string>{"InvalidOperationException: general boom"});
}

// A handler that removes and adds itself again during its own call runs once in the frame and once in the next,
// alone in the general list or between neighbours in a slot list; the neighbours run once each.
TEST_F(TickUpdateMgrTest, AHandlerReAddingItselfRunsOncePerFrame) {
    for (const bool general : {true, false}) {
        SCOPED_TRACE(general ? "general list, alone" : "slot list, with neighbours");
        calls.clear();
        const Action before = Named("before"), after = Named("after");
        Action self;
        self = Action::Lambda(this, [&] {
            calls.push_back("self");
            if (calls.size() > 20)
                return;  // keeps a pass that never ends from hanging the test
            if (general) {
                // Removing and adding puts the handler at the end of its list. If the pass took it
                // for a new one, a lone handler would find itself ahead again after every call and
                // the frame would not end.
                mgr->RemoveUpdate(self);
                mgr->AddUpdate(self);
            } else {
                mgr->Remove(self, TickUpdateType::Update, 2);
                mgr->Add(self, TickUpdateType::Update, 2);
            }
        });
        if (general) {
            mgr->AddUpdate(self);
        } else {
            for (const Action& h : {before, self, after})
                mgr->Add(h, TickUpdateType::Update, 2);
        }
        Tick(0.02f);
        const std::vector<std::string> frame =
            general ? std::vector<std::string>{"self"} : std::vector<std::string>{"before", "self", "after"};
        EXPECT_EQ(calls, frame);
        calls.clear();
        Tick(0.02f);
        // The re-added handler now stands last.
        EXPECT_EQ(calls, general ? frame : (std::vector<std::string>{"before", "after", "self"}));
        // Each handler is taken out of both places, so the slot round starts without the handler
        // left in the general list.
        for (const Action& h : {before, self, after}) {
            mgr->RemoveUpdate(h);
            mgr->Remove(h, TickUpdateType::Update, 2);
        }
    }
}

// A neighbour removed and added again by a later handler runs at most once in the pass, whether it had run
// already or not, and from the next frame on in its new place at the end.
TEST_F(TickUpdateMgrTest, ANeighbourReAddedDuringThePassRunsFromTheNextFrame) {
    for (const bool alreadyRun : {true, false}) {
        SCOPED_TRACE(alreadyRun ? "neighbour already run" : "neighbour not yet run");
        calls.clear();
        const Action first = Named("first"), last = Named("last");
        // The victim stands either before or after the mover, so the move happens once after it
        // has had its turn and once before.
        const Action& victim = alreadyRun ? first : last;
        bool moved = false;
        const Action mover = Action::Lambda(this, [&] {
            calls.push_back("mover");
            // exchange returns the old value and sets the flag, so the victim is moved in the
            // first frame only. A second move would blur the order that the next frame is meant to
            // show.
            if (std::exchange(moved, true))
                return;
            mgr->RemoveUpdate(victim);
            mgr->AddUpdate(victim);
        });
        for (const Action& h : {first, mover, last})
            mgr->AddUpdate(h);
        Tick(0.02f);
        // A victim that already ran goes from first, mover, last to mover, last, first and is not
        // called a second time. A victim that had not run comes back to the same last place, yet
        // still sits this frame out.
        EXPECT_EQ(calls, alreadyRun ? (std::vector<std::string>{"first", "mover", "last"})
                                    : (std::vector<std::string>{"first", "mover"}));
        calls.clear();
        Tick(0.02f);
        EXPECT_EQ(calls, alreadyRun ? (std::vector<std::string>{"mover", "last", "first"})
                                    : (std::vector<std::string>{"first", "mover", "last"}));
        for (const Action& h : {first, mover, last})
            mgr->RemoveUpdate(h);
    }
}

// Handlers that add and remove themselves and each other, in the general list and in slot lists, at random.
// Every frame ends, and no handler runs twice in one pass over one list.
TEST_F(TickUpdateMgrTest, RandomChangesFromInsideHandlersKeepEveryPassFinite) {
    // A new seed for each run; the trace prints it with a failure, so the same sequence can be
    // repeated by putting that number here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kHandlers = 6;
    constexpr int kLists = 4;  // the general list, then Update slots 0 and 3, then LateUpdate slot 1
    // With one run per handler and pass, a frame holds at most 4 lists x 6 handlers = 24 runs, so
    // only a pass that keeps going gets past this limit.
    constexpr int kMaxCallsPerFrame = 1000;
    std::map<std::tuple<int, int>, int> runs;  // (list, handler) -> runs this frame
    int callsThisFrame = 0;
    // Each list has its own six actions, so a run can be charged to one list even though handlers
    // change lists other than their own.
    Action handlers[kLists][kHandlers];
    // This lambda and the two after it must agree on which number means which list; a further list
    // needs a branch in all three and a higher kLists.
    auto add = [&](int list, int id) {
        const Action& h = handlers[list][id];
        switch (list) {
            case 0:
                mgr->AddUpdate(h);
                break;
            case 1:
                mgr->Add(h, TickUpdateType::Update, 0);
                break;
            case 2:
                mgr->Add(h, TickUpdateType::Update, 3);
                break;
            default:
                mgr->Add(h, TickUpdateType::LateUpdate, 1);
        }
    };
    auto remove = [&](int list, int id) {
        const Action& h = handlers[list][id];
        switch (list) {
            case 0:
                mgr->RemoveUpdate(h);
                break;
            case 1:
                mgr->Remove(h, TickUpdateType::Update, 0);
                break;
            case 2:
                mgr->Remove(h, TickUpdateType::Update, 3);
                break;
            default:
                mgr->Remove(h, TickUpdateType::LateUpdate, 1);
        }
    };
    auto contains = [&](int list, int id) {
        // The list is fetched anew at each call, as a slot without handlers has none and gives
        // null.
        const TickUpdateMgr::ActionList* l = list == 0   ? &mgr->GeneralList()
                                             : list == 1 ? mgr->SlotList(TickUpdateType::Update, 0)
                                             : list == 2 ? mgr->SlotList(TickUpdateType::Update, 3)
                                                         : mgr->SlotList(TickUpdateType::LateUpdate, 1);
        return l && std::find(l->begin(), l->end(), handlers[list][id]) != l->end();
    };
    for (int list = 0; list < kLists; ++list) {
        for (int id = 0; id < kHandlers; ++id) {
            // The two loop variables are captured by value, since the handlers run after the
            // loops; everything else is shared by reference and lives until the test ends.
            handlers[list][id] = Action::Lambda(&handlers[list][id], [&, list, id] {
                ++runs[{list, id}];
                // Past the limit a handler changes nothing more, so a pass kept alive by constant
                // adding can run dry and the check after Tick gets to report it.
                if (++callsThisFrame > kMaxCallsPerFrame)
                    return;
                // Makes zero, one or two changes, to any list and any handler, including the one
                // that is running.
                for (int op = static_cast<int>(random() % 3); op > 0; --op) {
                    const int targetList = static_cast<int>(random() % kLists);
                    const int target = static_cast<int>(random() % kHandlers);
                    if (random() % 2 == 0) {
                        remove(targetList, target);
                    } else if (!contains(targetList, target)) {
                        // Only an absent handler is added. A duplicate entry could rightly run
                        // twice in a pass and would make the count check below meaningless.
                        add(targetList, target);
                    }
                }
            });
        }
    }
    for (int list = 0; list < kLists; ++list) {
        // Starts with handlers 0, 2 and 4 in each list; the odd ones come in through the random
        // changes.
        for (int id = 0; id < kHandlers; id += 2)
            add(list, id);
    }
    for (int frame = 0; frame < 200; ++frame) {
        runs.clear();
        callsThisFrame = 0;
        Tick(0.02f);
        // Checked before the single counts, so that an endless pass is reported as such and not as
        // a handler that ran too often.
        ASSERT_LE(callsThisFrame, kMaxCallsPerFrame) << "a pass did not end in frame " << frame;
        for (const auto& [key, count] : runs) {
            // A list is gone through once per frame and the counts are cleared before each frame,
            // so a count of 1 means once per pass. Handlers that did not run have no entry in the
            // map.
            ASSERT_EQ(count, 1) << "list " << std::get<0>(key) << " handler " << std::get<1>(key) << " in frame "
                                << frame;
        }
    }
    // The actions refer to locals of this test, so they are taken out before those go away,
    // whether or not they are registered at this point.
    for (int list = 0; list < kLists; ++list) {
        for (int id = 0; id < kHandlers; ++id)
            remove(list, id);
    }
}

}  // namespace
