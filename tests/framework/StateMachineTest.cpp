/*
 * Checks the state machine's bookkeeping and the exact order of its callbacks. Two probe states
 * write every call they get into the fixture's record, including the neighbouring state and a text
 * parameter, so one comparison covers order, arguments and missing calls. A switch runs leave,
 * then the between handler, then enter, and the step functions reach the current state alone.
 * Refusals are checked through the return value and the captured log.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/StateMachine.h"
#include "platform/engine/Debug.h"
#include "tests/support/LogCapture.h"

namespace fsm_test {
namespace {

using Record = std::vector<std::string>;

// Turns each callback into one line of text, such as "enter 2 from 1" or "leave 2 to none with
// bye". The second parameter of enter and leave is ignored.
class ProbeState : public IState {
public:
    ProbeState(int32_t id, Record& record) : id(id), record(record) {}

    int32_t GetStateID() const override { return id; }
    void OnEnter(StateMachine& machine, IState* prevState, const std::any& param1, const std::any&) override {
        record.push_back("enter " + std::to_string(id) + " from " + Id(prevState) + Param(param1));
        enteredMachine = &machine;
    }
    void OnLeave(IState* nextState, const std::any& param1, const std::any&) override {
        record.push_back("leave " + std::to_string(id) + " to " + Id(nextState) + Param(param1));
    }
    void OnUpdate() override { record.push_back("update " + std::to_string(id)); }
    void OnFixedUpdate() override { record.push_back("fixed " + std::to_string(id)); }
    void OnLateUpdate() override { record.push_back("late " + std::to_string(id)); }

    static std::string Id(const IState* state) { return state ? std::to_string(state->GetStateID()) : "none"; }
    // The pointer form of any_cast yields null instead of throwing, so an empty parameter or one
    // of another type adds nothing to the line.
    static std::string Param(const std::any& param) {
        const auto* text = std::any_cast<std::string>(&param);
        return text ? " with " + *text : "";
    }

    int32_t id;
    Record& record;
    StateMachine* enteredMachine = nullptr;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are global to the engine's log. Clearing the capture keeps lines from
        // earlier tests out of the checks, and TearDown turns the console on again for whatever
        // runs next.
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        // The ids run from 1 while the vector counts from 0, so states[0] is state 1.
        for (int32_t id : {1, 2})
            states.push_back(std::make_shared<ProbeState>(id, record));
        for (const auto& state : states)
            EXPECT_TRUE(machine.RegistState(state));
    }
    void TearDown() override { engine::Debug::SetConsoleOutput(true); }

    // Declared first and therefore destroyed last, so the reference inside each state stays valid
    // for as long as the fixture holds the states.
    Record record;
    std::vector<std::shared_ptr<ProbeState>> states;
    StateMachine machine;
};

TEST_F(StateMachineTest, RegistrationAndCancellationErrors) {
    EXPECT_FALSE(machine.RegistState(nullptr));
    EXPECT_FALSE(machine.RegistState(std::make_shared<ProbeState>(1, record)));
    // Makes state 1 current, which is what the refusal to cancel it below depends on.
    EXPECT_TRUE(machine.SwitchState(1));
    EXPECT_FALSE(machine.CancelState(7));
    EXPECT_FALSE(machine.CancelState(1));
    // One line for each of the four refused calls, in call order; the successful switch between
    // them logs no error.
    EXPECT_EQ(support::ErrorLines(), (Record{"State is null", "Already have this state : 1", "Dont have this state",
                                             "This state is curState"}));
    EXPECT_TRUE(machine.CancelState(2));
    EXPECT_FALSE(machine.IsRegistState(2));
    EXPECT_EQ(machine.GetState(2), nullptr);
    EXPECT_EQ(machine.GetState(1), states[0].get());
}

TEST_F(StateMachineTest, SwitchingLeavesThenTellsTheBetweenHandlerThenEnters) {
    EXPECT_EQ(machine.GetCurStateID(), StateMachine::NullStateID);
    EXPECT_EQ(StateMachine::NullStateID, -1);
    // Runs after the old state has left and before the new one takes its place, so a handler that
    // asks for the current state still gets the old one.
    machine.SetBetweenSwitchStateCallBack([this](IState* from, IState* to, const std::any& p1, const std::any&) {
        // The machine's current state is still the old one here.
        record.push_back("between " + ProbeState::Id(from) + " " + ProbeState::Id(to) + " current " +
                         ProbeState::Id(machine.GetCurState()) + ProbeState::Param(p1));
    });
    // Nothing is current yet, so no leave step is recorded and the handler gets a null origin. The
    // same parameter reaches both the handler and the enter call.
    EXPECT_TRUE(machine.SwitchState(1, std::string("p"), std::any()));
    EXPECT_TRUE(machine.SwitchState(2));
    EXPECT_EQ(record, (Record{"between none 1 current none with p", "enter 1 from none with p", "leave 1 to 2",
                              "between 1 2 current 1", "enter 2 from 1"}));
    EXPECT_EQ(states[1]->enteredMachine, &machine);
    EXPECT_TRUE(machine.IsInCurState(2));
    EXPECT_FALSE(machine.IsInCurState(1));
}

TEST_F(StateMachineTest, SameStateAndUnknownStateDoNotSwitch) {
    machine.SwitchState(1);
    // Removes the first enter step, so any entry found later comes from a refused switch.
    record.clear();
    engine::Debug::ClearCaptured();
    EXPECT_FALSE(machine.SwitchState(1));
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(support::CapturedLinesOf(engine::LogType::Log), (Record{"State of the same no switch : 1"}));
    engine::Debug::ClearCaptured();
    // An unknown id is refused without any log line, whereas switching to the same state logs a
    // plain message. The current state stays in place both times.
    EXPECT_FALSE(machine.SwitchState(9));
    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(engine::Debug::Captured().empty());
    EXPECT_EQ(machine.GetCurStateID(), 1);
}

TEST_F(StateMachineTest, StepsReachOnlyTheCurrentStateAndStopLeavesToNothing) {
    // Stepping a machine that has no current state is allowed and does nothing.
    machine.OnUpdate();
    EXPECT_TRUE(record.empty());
    machine.SwitchState(2);
    record.clear();
    machine.OnUpdate();
    machine.OnFixedUpdate();
    machine.OnLateUpdate();
    EXPECT_EQ(record, (Record{"update 2", "fixed 2", "late 2"}));
    record.clear();
    // The leaving state is told that nothing follows it, which the probe writes as "none", and it
    // still receives the parameter.
    machine.StopState(std::string("bye"), std::any());
    EXPECT_EQ(record, (Record{"leave 2 to none with bye"}));
    EXPECT_EQ(machine.GetCurStateID(), -1);
    EXPECT_EQ(machine.GetCurState(), nullptr);
    // Stopping again finds no state to leave, so the record keeps its single entry.
    machine.StopState();
    EXPECT_EQ(record.size(), 1u);
}

}  // namespace
}  // namespace fsm_test
