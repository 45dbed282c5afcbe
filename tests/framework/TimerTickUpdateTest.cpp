#include <gtest/gtest.h>

#include <string>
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
        return Action::Lambda(this, [this, name] { calls.push_back(name); });
    }

    TickUpdateMgr* mgr = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TickUpdateMgrTest, GeneralHandlersRunFirstThenSlotsLowestFirst) {
    mgr->Add(Named("slot4"), TickUpdateType::Update, 7);
    mgr->Add(Named("slot0"), TickUpdateType::Update, 0);
    mgr->Add(Named("slot2a"), TickUpdateType::Update, 2);
    mgr->Add(Named("slot2b"), TickUpdateType::Update, 2);
    mgr->AddUpdate(Named("general"));
    mgr->Add(Named("late"), TickUpdateType::LateUpdate, 1);
    mgr->Add(Named("ignored"), static_cast<TickUpdateType>(4), 0);
    EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 4)->size(), 1u);
    Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"general", "slot0", "slot2a", "slot2b", "slot4", "late"}));
}

TEST_F(TickUpdateMgrTest, FixedHandlersRunInTheFixedStep) {
    mgr->Add(Named("fixed"), TickUpdateType::FixedUpdate, 0);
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
        Action b;
        b = Action::Lambda(this, [&] {
            calls.push_back("b");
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
        for (const Action& h : {a, b, cAction}) {
            mgr->RemoveUpdate(h);
            mgr->Remove(h, TickUpdateType::Update, 1);
        }
        EXPECT_TRUE(mgr->GeneralList().empty());
        EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 1), nullptr);
    }
}

TEST_F(TickUpdateMgrTest, AHandlerAddedDuringARunRunsInTheSamePass) {
    const Action added = Named("added");
    mgr->Add(Action::Lambda(this,
                            [&] {
                                calls.push_back("first");
                                mgr->Add(added, TickUpdateType::Update, 0);
                            }),
             TickUpdateType::Update, 0);
    Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(TickUpdateMgrTest, ALoneSlotHandlerRemovingItselfEmptiesTheSlot) {
    Action self;
    self = Action::Lambda(this, [&] {
        calls.push_back("self");
        mgr->Remove(self, TickUpdateType::Update, 3);
    });
    mgr->Add(self, TickUpdateType::Update, 3);
    Tick(0.02f, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"self"});
    EXPECT_EQ(mgr->SlotList(TickUpdateType::Update, 3), nullptr);
}

TEST_F(TickUpdateMgrTest, SlotErrorsAreLoggedOneByOneGeneralErrorsEndTheStep) {
    mgr->Add(Action::Lambda(this, [] { throw runtime::InvalidOperationException("slot boom"); }),
             TickUpdateType::Update, 0);
    mgr->Add(Named("after"), TickUpdateType::Update, 0);
    Tick(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    EXPECT_EQ(Lines(LogType::Error), std::vector<std::string>{"InvalidOperationException: slot boom"});

    calls.clear();
    mgr->AddUpdate(Action::Lambda(this, [] { throw runtime::InvalidOperationException("general boom"); }));
    Tick(0.02f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Lines(LogType::Exception), std::vector<std::string>{"InvalidOperationException: general boom"});
}

}  // namespace
