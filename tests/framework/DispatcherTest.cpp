/*
 * Pins down the delivery rules of a dispatcher with three listener tables, which one dispatch goes
 * through in the order priority, normal, once. Listeners made by the harness write their names
 * into one call list, and the tests compare it with the exact expected sequence. A table of cases
 * covers listeners that change the tables during delivery; each case dispatches the same key
 * twice, because some effects show only the second time. The AppDispatcher is a shared instance,
 * so the fixture disposes it before and after each test. Further tests cover errors, pooled lists,
 * separate dispatcher objects and the preference dispatcher.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/Dispatcher.h"
#include "framework/dispatcher/PreferencesDispatcher.h"
#include "framework/pool/ListPool.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace {

using OnEvent = AppDispatcher::OnEvent;
using Calls = std::vector<std::string>;

constexpr AppMsgId kMsg = AppMsg::UI_SetLoadingUIProgress;
constexpr AppMsgId kOther = AppMsg::UI_HideLoadingUI;

// Records the calls of the listeners it makes, on a fresh AppDispatcher.
struct Harness {
    Calls calls;
    std::vector<OnEvent> keep;  // listeners that a case refers to after making them

    static AppDispatcher& D() { return AppDispatcher::Instance(); }

    // A listener that records its name, then runs the extra step.
    OnEvent Listener(const std::string& name, std::function<void()> then = nullptr) {
        // Name and step are captured by value, so callers may pass temporaries, but the harness
        // itself must outlive the listener. The name is recorded before the step runs, so calls
        // made by a nested dispatch come after it in the list.
        return OnEvent::Lambda(this, [this, name, then](const std::any&) {
            calls.push_back(name);
            if (then)
                then();
        });
    }
};

// The harness is a base class so that a parameterized test can hand itself to a case's setUp
// function as a Harness&.
class DispatcherTest : public ::testing::Test, protected Harness {
protected:
    void SetUp() override {
        D().Dispose();
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    // Listeners hold pointers to this fixture and often to locals of the test, so none may stay in
    // the shared instance.
    void TearDown() override { D().Dispose(); }
};

TEST_F(DispatcherTest, DeliversPriorityThenNormalThenOnceWithThePayload) {
    int seen = 0;
    // Added first but expected last: the table decides the order between kinds, and the order of
    // adding counts only within a table.
    D().AddOnceListener(kMsg, Listener("once"));
    D().AddListener(kMsg, Listener("normal1"));
    D().AddPriorityListener(kMsg, Listener("priority"));
    D().AddListener(kMsg, OnEvent::Lambda(this, [&](const std::any& p) {
                        // std::any_cast needs the exact type; the literal 42 is stored as int, and
                        // any other type would throw here.
                        seen = std::any_cast<int>(p);
                        calls.push_back("normal2");
                    }));
    D().AddListener(kOther, Listener("other id"));

    D().Dispatch(kMsg, 42);

    EXPECT_EQ(calls, (Calls{"priority", "normal1", "normal2", "once"}));
    EXPECT_EQ(seen, 42);
}

TEST_F(DispatcherTest, ListenerAddedTwiceIsCalledTwiceAndOneRemovalRemovesOneEntry) {
    OnEvent a = Listener("a");
    D().AddListener(kMsg, a);
    D().AddListener(kMsg, a);
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"a", "a"}));

    calls.clear();
    D().RemoveListener(kMsg, a);
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"a"}));

    calls.clear();
    D().RemoveListener(kMsg, a);
    // The first of these removals takes the last entry. This one finds nothing, and the next names
    // a key without once-listeners; both must pass without a log line.
    D().RemoveListener(kMsg, a);
    D().RemoveOnceListener(kOther, a);
    D().Dispatch(kMsg);
    D().Dispatch(kOther);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Debug::CapturedLines().empty());
}

struct Member {
    int count = 0;
    void OnMsg(const std::any&) { ++count; }
};

TEST_F(DispatcherTest, ListenersAreIdentifiedByOwnerAndHandler) {
    // Two objects with the same handler, so only the owner tells their listeners apart.
    Member first, second;
    D().AddListener(kMsg, OnEvent::Bind<&Member::OnMsg>(&first));
    D().AddListener(kMsg, OnEvent::Bind<&Member::OnMsg>(&second));
    // An equal listener made anew matches the entry of the same owner only.
    D().RemoveListener(kMsg, OnEvent::Bind<&Member::OnMsg>(&first));
    D().Dispatch(kMsg);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
}

// Listeners that change the tables while their message is being delivered; the key is dispatched twice.
struct MutationCase {
    // Becomes part of the test name, so it must be unique and made of characters that GoogleTest
    // accepts there.
    const char* name;
    // A plain function pointer, so a case's lambda cannot capture; whatever it has to remember
    // goes into the harness, such as its keep list.
    void (*setUp)(Harness&);
    Calls firstDispatch;
    Calls secondDispatch;
};

class DispatcherMutationTest : public DispatcherTest, public ::testing::WithParamInterface<MutationCase> {};

TEST_P(DispatcherMutationTest, FollowsTheDeliveryRules) {
    GetParam().setUp(*this);
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, GetParam().firstDispatch) << "first dispatch";
    calls.clear();
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, GetParam().secondDispatch) << "second dispatch";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatcherMutationTest,
    ::testing::Values(
        MutationCase{"AddedToALoneListenersListWaitsForTheNextDispatch",
                     [](Harness& h) {
                         // The second dispatch runs "a" again and adds another "x", but only the
                         // one from the first dispatch is heard, so "x" appears once and not
                         // twice.
                         h.D().AddListener(kMsg, h.Listener("a", [&h] { h.D().AddListener(kMsg, h.Listener("x")); }));
                     },
                     {"a"},
                     {"a", "x"}},
        MutationCase{"AddedToAListOfTwoWaitsForTheNextDispatch",
                     [](Harness& h) {
                         // The same rule for a longer list, tested apart because a lone listener
                         // is handled differently, as the error tests below show.
                         h.D().AddListener(kMsg, h.Listener("a", [&h] { h.D().AddListener(kMsg, h.Listener("x")); }));
                         h.D().AddListener(kMsg, h.Listener("b"));
                     },
                     {"a", "b"},
                     {"a", "b", "x"}},
        MutationCase{"RemovedFromAListOfTwoIsStillCalledInThatDispatch",
                     [](Harness& h) {
                         h.keep.push_back(h.Listener("b"));
                         // The list is fixed once its delivery has begun, so "b" still gets this
                         // message and is missing only from the next one.
                         h.D().AddListener(kMsg, h.Listener("a", [&h] { h.D().RemoveListener(kMsg, h.keep[0]); }));
                         h.D().AddListener(kMsg, h.keep[0]);
                     },
                     {"a", "b"},
                     {"a"}},
        MutationCase{"RemovedFromALaterTableBeforeItsTurnIsNotCalled",
                     [](Harness& h) {
                         h.keep.push_back(h.Listener("n"));
                         // Each table is read when its turn comes, so a change made by a priority
                         // listener already counts for the normal table of the same dispatch.
                         h.D().AddPriorityListener(kMsg,
                                                   h.Listener("p", [&h] { h.D().RemoveListener(kMsg, h.keep[0]); }));
                         h.D().AddListener(kMsg, h.keep[0]);
                     },
                     {"p"},
                     {"p"}},
        MutationCase{"AddedToALaterTableIsCalledInTheSameDispatch",
                     [](Harness& h) {
                         // Each dispatch adds one "late" before the normal table is read: the
                         // first dispatch therefore calls one and the second calls two.
                         h.D().AddPriorityListener(
                             kMsg, h.Listener("p", [&h] { h.D().AddListener(kMsg, h.Listener("late")); }));
                     },
                     {"p", "late"},
                     {"p", "late", "late"}},
        MutationCase{"LoneListenerSurvivesItsOwnRemovalDuringTheCall",
                     [](Harness& h) {
                         // Records after removing itself: the running callable (and the name it holds) must
                         // outlive its entry and the list that held it.
                         h.keep.push_back(OnEvent::Lambda(&h, [&h, name = std::string("self")](const std::any&) {
                             h.D().RemoveListener(kMsg, h.keep[0]);
                             // Drops the harness's copy as well; otherwise that copy would keep
                             // the name alive and hide a listener freed too early.
                             h.keep.clear();
                             h.calls.push_back(name);
                         }));
                         h.D().AddListener(kMsg, h.keep[0]);
                     },
                     {"self"},
                     {}},
        MutationCase{"OnceListenerIsCalledAtMostOnce",
                     [](Harness& h) {
                         h.D().AddOnceListener(kMsg, h.Listener("o1"));
                         h.D().AddOnceListener(kMsg, h.Listener("o2"));
                     },
                     {"o1", "o2"},
                     {}},
        MutationCase{"OnceListenerAddedDuringTheOnceDeliveryIsDroppedUncalled",
                     [](Harness& h) {
                         // Unlike a normal listener, "x" does not wait for the next dispatch: it
                         // goes with the once list being delivered, so the second dispatch calls
                         // nothing.
                         h.D().AddOnceListener(kMsg,
                                               h.Listener("o", [&h] { h.D().AddOnceListener(kMsg, h.Listener("x")); }));
                     },
                     {"o"},
                     {}},
        MutationCase{"OnceListenerAddedByANormalListenerIsCalledInThatDispatch",
                     [](Harness& h) {
                         // The once table comes last, so "o" is added in time to be called. The
                         // second dispatch runs "n" again, which adds a new "o", hence the same
                         // sequence twice.
                         h.D().AddListener(kMsg,
                                           h.Listener("n", [&h] { h.D().AddOnceListener(kMsg, h.Listener("o")); }));
                     },
                     {"n", "o"},
                     {"n", "o"}}),
    [](const ::testing::TestParamInfo<MutationCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, NestedDispatchIsDeliveredCompletelyFirstAndCallsTheOnceListenersAlone) {
    bool nested = false;
    D().AddPriorityListener(kMsg, Listener("p"));
    D().AddListener(kMsg, Listener("n1", [&] {
                        if (nested)
                            return;
                        // Set before the inner dispatch, because that dispatch calls "n1" again
                        // and would otherwise recurse without end.
                        nested = true;
                        D().Dispatch(kMsg);
                    }));
    D().AddListener(kMsg, Listener("n2"));
    D().AddOnceListener(kMsg, Listener("o"));

    D().Dispatch(kMsg);

    // The outer dispatch calls p and n1; the inner one then runs p, n1, n2 and o to its end; the
    // outer one resumes with n2 and finds the once-listener already spent.
    EXPECT_EQ(calls, (Calls{"p", "n1", "p", "n1", "n2", "o", "n2"}));
}

TEST_F(DispatcherTest, ErrorOfOneOfSeveralListenersIsLoggedAndTheOthersRun) {
    D().AddListener(kMsg, Listener("a"));
    // With several listeners in the list, the exception is caught for each one and logged as type
    // and message, so "c" still runs and the caller sees no error.
    D().AddListener(kMsg, Listener("b", [] { throw runtime::InvalidOperationException("boom"); }));
    D().AddListener(kMsg, Listener("c"));

    D().Dispatch(kMsg);

    EXPECT_EQ(calls, (Calls{"a", "b", "c"}));
    EXPECT_EQ(engine::Debug::CapturedLines(), (std::vector<std::string>{"InvalidOperationException: boom"}));
}

TEST_F(DispatcherTest, ErrorOfALoneListenerReachesThePosterAndStopsTheDispatch) {
    OnEvent thrower = Listener("p", [] { throw runtime::InvalidOperationException("boom"); });
    // Alone in its table, so its exception leaves Dispatch() and the normal and once tables are
    // not reached, nor is anything logged.
    D().AddPriorityListener(kMsg, thrower);
    D().AddListener(kMsg, Listener("n"));
    D().AddOnceListener(kMsg, Listener("o"));

    EXPECT_THROW(D().Dispatch(kMsg), runtime::InvalidOperationException);
    EXPECT_EQ(calls, (Calls{"p"}));
    EXPECT_TRUE(engine::Debug::CapturedLines().empty());

    // The once list was not cleaned: it is still there for the next dispatch.
    calls.clear();
    // Without this removal the next dispatch would throw at the same place again.
    D().RemovePriorityListener(kMsg, thrower);
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"n", "o"}));
}

TEST_F(DispatcherTest, ClearKeepsTheInstanceAndDisposeReplacesIt) {
    AppDispatcher* first = &D();
    // One listener in each table, so a table that Clear() missed would show up as an extra call.
    D().AddListener(kMsg, Listener("before clear"));
    D().AddPriorityListener(kMsg, Listener("before clear"));
    D().AddOnceListener(kMsg, Listener("before clear"));
    D().Clear();
    EXPECT_EQ(&D(), first);
    D().AddListener(kMsg, Listener("after clear"));
    D().Dispatch(kMsg);
    EXPECT_EQ(calls, (Calls{"after clear"}));

    calls.clear();
    first->Dispose();
    AppDispatcher* second = &D();
    EXPECT_NE(second, first);
    second->Dispatch(kMsg);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, EveryPooledListGoesBackToThePool) {
    auto& pool = ListPool<OnEvent>::Pool();
    // The pool is shared by the whole process, so the test compares with the count found at the
    // start and not with zero.
    const int activeBefore = pool.CountActive();
    OnEvent a = Listener("a"), b = Listener("b");
    bool nested = false;
    D().AddPriorityListener(kMsg, a);
    D().AddPriorityListener(kMsg, b);
    D().AddListener(kMsg, Listener("n", [&] {
                        if (!nested) {
                            nested = true;
                            // A nested dispatch while the outer one is still running has two
                            // deliveries using lists at the same time; both must give back what
                            // they borrowed.
                            D().Dispatch(kMsg);
                        }
                    }));
    D().AddOnceListener(kMsg, a);
    D().AddOnceListener(kMsg, b);
    D().Dispatch(kMsg);
    D().Dispatch(kMsg);
    // Two lists remain because the tables still hold them; the once list was used up and returned.
    EXPECT_EQ(pool.CountActive(), activeBefore + 2) << "the priority and normal lists stay in use";

    // Removing both priority listeners empties that list, which returns it to the pool and lowers
    // the count from 2 to 1 above the start. Clear() then drops the normal list without returning
    // it, so the count stays at 1.
    D().RemovePriorityListener(kMsg, a);
    D().RemovePriorityListener(kMsg, b);
    D().Clear();
    EXPECT_EQ(pool.CountActive(), activeBefore + 1) << "a cleared list is dropped, not given back";
}

TEST(DispatcherObjectTest, InstancesAreIndependent) {
    Dispatcher<int> one, two;
    int heard = 0;
    auto listener =
        Dispatcher<int>::OnEvent::Lambda(nullptr, [&](const std::any& p) { heard += std::any_cast<int>(p); });
    one.AddListener(7, listener);
    // Had the two objects shared a table, this would add 1 and the sum below would be 11.
    two.Dispatch(7, 1);
    one.Dispatch(7, 10);
    EXPECT_EQ(heard, 10);
    one.Dispose();
    // A separately owned dispatcher can still be called after Dispose(); it just has no listeners
    // left, so the sum stays at 10.
    one.Dispatch(7, 10);
    EXPECT_EQ(heard, 10);
}

TEST(PreferencesDispatcherTest, DeliversTheSharedChangeRecordUnderTheCaseSensitiveName) {
    auto& d = PreferencesDispatcher<int>::Instance();
    d.Dispose();
    // Fetched again after Dispose() and not reused, since disposing may replace the instance.
    auto& prefs = PreferencesDispatcher<int>::Instance();
    std::vector<std::pair<int, int>> changes;
    prefs.AddListener("curLevel", PreferencesDispatcher<int>::OnEvent::Lambda(nullptr, [&](const ChangeValue<int>& v) {
                          changes.emplace_back(v.oldValue, v.newValue);
                      }));
    // The caller fills the dispatcher's own record and then passes it as the payload, so both
    // values must be set before the dispatch.
    prefs.changeValue.oldValue = 3;
    prefs.changeValue.newValue = 4;
    prefs.Dispatch("curLevel", prefs.changeValue);
    // The capital C makes this another key, so no second pair is recorded.
    prefs.Dispatch("CurLevel", prefs.changeValue);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(&PreferencesDispatcher<int>::Instance(), &prefs);
    // Each value type has its own instance; the casts are needed because pointers to unrelated
    // types cannot be compared.
    EXPECT_NE(static_cast<void*>(&PreferencesDispatcher<double>::Instance()), static_cast<void*>(&prefs));
    // The listener refers to the local vector, so it must be gone before the test returns.
    prefs.Dispose();
}

}  // namespace
