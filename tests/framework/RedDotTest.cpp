/*
 * Checks how a red dot's state travels: Update on a node changes it, tells the listeners on its
 * id, climbs to its parents and stores the ids of the lit nodes in PlayerPrefs. A new dispatcher
 * reads those ids back, which Restart uses to show what survives. Parent links are not stored, so
 * the tree exists only as Build sets it up. The dispatcher is a singleton, so the fixture disposes
 * it around each test. The later tests cover listeners that throw, or that change the listener
 * list during a dispatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/dispatcher/DispatcherMgr.h"
#include "framework/reddot/RedDotDispatcher.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/services/ResTestSupport.h"

namespace reddot_test {
namespace {

using Ids = std::vector<uint32_t>;

// A tree 1 -> (2 -> (4), 3) with listeners that note every node they hear.
class RedDotTest : public res_test::ResTest {
protected:
    void SetUp() override {
        ResTest::SetUp();
        // Asking first avoids creating a dispatcher just to dispose it; one left over from earlier
        // would bring its nodes and listeners along.
        if (RedDotDispatcher::HasInstance())
            RedDotDispatcher::Instance().Dispose();
        Build();
    }
    void TearDown() override {
        RedDotDispatcher::Instance().Dispose();
        ResTest::TearDown();
    }

    void Build() {
        RedDotDispatcher& dispatcher = RedDotDispatcher::Instance();
        for (uint32_t id : {1u, 2u, 3u, 4u}) {
            // The array has five places so that an id can be used directly as its index; place 0
            // stays empty.
            node[id] = dispatcher.GetRedDot(id);
            dispatcher.AddListener(id, RedDotDispatcher::OnRedDot::Lambda(
                                           this, [this](const auto& redDot) { heard.push_back(redDot->msgId); }));
        }
        node[2]->SetParentRoot(node[1]);
        node[3]->SetParentRoot(node[1]);
        node[4]->SetParentRoot(node[2]);
    }
    // What the next start would find: a new dispatcher reading the stored records.
    Ids Restart() {
        // After this the pointers in node still refer to nodes of the old dispatcher, so a test
        // calls Restart as its last step.
        RedDotDispatcher::Instance().Dispose();
        Ids lit;
        for (uint32_t id : {1u, 2u, 3u, 4u}) {
            if (RedDotDispatcher::Instance().GetRedDot(id)->isRed)
                lit.push_back(id);
        }
        return lit;
    }
    // The fallback text tells a key that was never written from a stored empty list, which reads
    // [].
    static std::string Stored() { return engine::PlayerPrefs::GetString(RedDotDispatcher::RecordsKey, "<none>"); }

    std::shared_ptr<RedDotData> node[5];
    Ids heard;
};

TEST_F(RedDotTest, LightingALeafLightsItsAncestorsLeafFirstAndStoresOnce) {
    node[4]->Update(true);
    // The change climbs from 4 to 2 to 1, while the stored ids are in ascending order.
    EXPECT_EQ(heard, (Ids{4, 2, 1}));
    EXPECT_EQ(Stored(), "[1,2,4]");
    EXPECT_FALSE(node[3]->isRed);
    EXPECT_EQ(RedDotDispatcher::Instance().BeforeRedDotRecords(), (Ids{1, 2, 4}));
    EXPECT_EQ(Restart(), (Ids{1, 2, 4}));
}

TEST_F(RedDotTest, ALeafLitUnderALitParentNotifiesOnlyItselfAndStaysLitAfterARestart) {
    // This lights node 1 as well, so the next update meets a parent that is already lit.
    node[2]->Update(true);
    heard.clear();
    node[3]->Update(true);
    // The climb ends at node 1 because nothing changes there, but node 3 must still be stored, as
    // the restart shows.
    EXPECT_EQ(heard, (Ids{3}));
    EXPECT_EQ(Restart(), (Ids{1, 2, 3}));
}

TEST_F(RedDotTest, DarkeningBesideALitSiblingKeepsTheParentLitAndStaysDarkAfterARestart) {
    node[2]->Update(true);
    node[3]->Update(true);
    heard.clear();
    node[3]->Update(false);
    EXPECT_EQ(heard, (Ids{3}));
    // Node 2 is still lit beneath node 1, so the darkness does not climb any further.
    EXPECT_TRUE(node[1]->isRed);
    EXPECT_EQ(Restart(), (Ids{1, 2}));
}

TEST_F(RedDotTest, ANodeWithALitGrandchildDoesNotDarkenAndUnchangedUpdatesDoNothing) {
    node[4]->Update(true);
    heard.clear();
    // With the key gone, any write would show, because Stored would no longer return its fallback.
    engine::PlayerPrefs::DeleteKey(RedDotDispatcher::RecordsKey);
    // None of these three may change anything: node 1 has lit nodes beneath it, node 4 is lit
    // already and node 3 is dark already.
    node[1]->Update(false);
    node[4]->Update(true);
    node[3]->Update(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(node[1]->isRed);
    EXPECT_EQ(Stored(), "<none>");
    // Darkening the leaf carries the change all the way up.
    node[4]->Update(false);
    EXPECT_EQ(heard, (Ids{4, 2, 1}));
    // The last dot going out stores an empty list; it does not delete the key.
    EXPECT_EQ(Stored(), "[]");
}

TEST_F(RedDotTest, StoredIdsComeBackLitAndParentlessAndMalformedRecordsLightNothing) {
    engine::PlayerPrefs::SetString(RedDotDispatcher::RecordsKey, "[7,2]");
    RedDotDispatcher::Instance().Dispose();
    // Id 7 is not part of the tree. The node is made on request, and it is lit because its id is
    // in the stored list.
    auto seven = RedDotDispatcher::Instance().GetRedDot(7);
    EXPECT_TRUE(seven->isRed);
    EXPECT_TRUE(seven->parentRoot.expired());
    EXPECT_TRUE(RedDotDispatcher::Instance().GetRedDot(2)->isRed);
    EXPECT_FALSE(RedDotDispatcher::Instance().GetRedDot(5)->isRed);

    // In turn an object instead of a list, a negative id, text that is not JSON, and a fraction.
    // The second contains a valid 1, yet node 1 stays dark, so one bad entry spoils the whole
    // list.
    for (const char* bad : {"{\"a\":1}", "[1,-2]", "not json", "[1.5]"}) {
        SCOPED_TRACE(bad);
        engine::Debug::ClearCaptured();
        engine::PlayerPrefs::SetString(RedDotDispatcher::RecordsKey, bad);
        RedDotDispatcher::Instance().Dispose();
        EXPECT_FALSE(RedDotDispatcher::Instance().GetRedDot(1)->isRed);
        EXPECT_TRUE(RedDotDispatcher::Instance().BeforeRedDotRecords().empty());
        // Both questions above together log one error, not one each.
        EXPECT_EQ(Errors().size(), 1u);
        // The stored text is left for the next write to replace.
        EXPECT_EQ(Stored(), bad);
    }
}

TEST_F(RedDotTest, ListenersFollowTheDispatcherRules) {
    RedDotDispatcher& dispatcher = RedDotDispatcher::Instance();
    Ids calls;
    // Several listeners: each guarded; one that removes itself and its neighbour still lets the copy run.
    const auto second = RedDotDispatcher::OnRedDot::Lambda(&calls, [&calls](const auto&) { calls.push_back(2); });
    // Declared before it is assigned, so that the lambda can capture it by reference and take
    // itself off.
    RedDotDispatcher::OnRedDot first;
    first = RedDotDispatcher::OnRedDot::Lambda(&heard, [&](const auto&) {
        calls.push_back(1);
        dispatcher.RemoveListener(3, first);
        dispatcher.RemoveListener(3, second);
        throw std::runtime_error("boom");
    });
    dispatcher.RemoveListener(3, RedDotDispatcher::OnRedDot::Lambda(this, [](const auto&) {}));
    // Takes off the listeners added by Build. Id 3 then has exactly the two added below, and id 4
    // gets a lone one later.
    dispatcher.Clear();
    dispatcher.AddListener(3, first);
    dispatcher.AddListener(3, second);
    engine::Debug::ClearCaptured();
    node[3]->Update(true);
    // The second listener is still called although the first has just removed it, because the
    // dispatch walks a copy. The exception of the first is logged and stops neither the second nor
    // the climb to node 1.
    EXPECT_EQ(calls, (Ids{1, 2}));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(node[1]->isRed);

    // A lone listener's exception reaches the caller; the records still follow what changed.
    dispatcher.AddListener(
        4, RedDotDispatcher::OnRedDot::Lambda(this, [](const auto&) { throw std::runtime_error("x"); }));
    EXPECT_THROW(node[4]->Update(true), std::runtime_error);
    EXPECT_TRUE(node[4]->isRed);
    // The exception cut the climb short after node 4, so 2 is missing; 1 and 3 were lit by the
    // earlier update.
    EXPECT_EQ(Stored(), "[1,3,4]");
}

TEST_F(RedDotTest, ClearAllDispatcherForgetsTheListenersOnly) {
    node[4]->Update(true);
    heard.clear();
    DispatcherMgr::Instance().ClearAllDispatcher();
    node[3]->Update(true);
    EXPECT_TRUE(heard.empty());
    // Clearing takes away the listeners and leaves the nodes, so the update still lights node 3
    // with nobody hearing it.
    EXPECT_TRUE(node[3]->isRed);
    DispatcherMgr::Instance().Dispose();
}

// Listeners that, from inside their call, remove themselves or a neighbour, add new listeners, or change another
// node: every pass ends, and each listener standing when a dispatch began is called exactly once by it.
TEST_F(RedDotTest, RandomListenerChangesFromInsideDispatchesKeepEveryPassWhole) {
    const uint32_t seed = static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()) + 19u;
    // The trace carries the seed, so a failing run can be repeated with the same sequence.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    RedDotDispatcher& dispatcher = RedDotDispatcher::Instance();
    dispatcher.Clear();

    struct Probe {
        int calls = 0;
        RedDotDispatcher::OnRedDot self;
    };
    // Probes are held by pointer so that their addresses, used as listener targets, stay valid
    // while the vector grows. A removed probe is kept, because a running dispatch may still call
    // it.
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<size_t> standing;  // indexes of the probes listening on id 3, in order
    // Declared ahead of its body because a listener may call it to add another listener.
    std::function<void(size_t)> add;
    int depth = 0;
    add = [&](size_t index) {
        Probe* probe = probes[index].get();
        // The index is captured by value and the probe looked up again at each call; the other
        // captures are references to locals of the test.
        probe->self = RedDotDispatcher::OnRedDot::Lambda(probe, [&, index](const auto&) {
            ++probes[index]->calls;
            switch (random() % 5) {
                case 0:
                    dispatcher.RemoveListener(3, probes[index]->self);
                    std::erase(standing, index);
                    break;
                case 1:
                    if (!standing.empty()) {
                        // The choice may fall on the running probe itself, which makes this a
                        // second way to remove oneself.
                        const size_t other = standing[random() % standing.size()];
                        dispatcher.RemoveListener(3, probes[other]->self);
                        standing.erase(std::find(standing.begin(), standing.end(), other));
                    }
                    break;
                case 2:
                    probes.push_back(std::make_unique<Probe>());
                    add(probes.size() - 1);
                    break;
                case 3:
                    if (depth < 2) {
                        ++depth;
                        // This sends ids 4, 2 and 1 but not 3, so it runs a dispatch inside a
                        // dispatch without adding to any probe's call count.
                        node[4]->Update(!node[4]->isRed);
                        --depth;
                    }
                    break;
                default:
                    break;
            }
        });
        dispatcher.AddListener(3, probe->self);
        // Kept in step with the dispatcher by hand: whatever adds or removes a listener has to
        // change this list too.
        standing.push_back(index);
    };
    for (size_t i = 0; i < 4; ++i) {
        probes.push_back(std::make_unique<Probe>());
        add(i);
    }
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A copy, because the listeners change standing while the dispatch runs.
        const std::vector<size_t> before = standing;
        std::vector<int> callsBefore;
        for (const auto& probe : probes)
            callsBefore.push_back(probe->calls);
        dispatcher.Dispatch(node[3]);
        // A probe removed by a neighbour during the pass still counts one call, since it stood
        // when the pass began.
        for (size_t index : before)
            EXPECT_EQ(probes[index]->calls - callsBefore[index], 1);
        // The bound is the number of probes before the pass. Those already removed must not have
        // been called; those added during the pass have higher indexes and are not checked until a
        // later round.
        for (size_t index = 0; index < callsBefore.size(); ++index) {
            if (std::find(before.begin(), before.end(), index) == before.end()) {
                EXPECT_EQ(probes[index]->calls, callsBefore[index]);
            }
        }
        // The listeners can all remove themselves; a new one keeps the remaining rounds from
        // dispatching to nobody.
        if (standing.empty()) {
            probes.push_back(std::make_unique<Probe>());
            add(probes.size() - 1);
        }
    }
}

}  // namespace
}  // namespace reddot_test
