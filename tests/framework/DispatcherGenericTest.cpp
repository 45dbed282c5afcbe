/*
 * Checks a dispatcher that keeps handlers of differing argument lists under integer ids and calls
 * them by id. The argument types are matched when an event is dispatched, so a mismatch shows up
 * then and not at registration. A lone handler's failure reaches the caller, while among several
 * it is logged and the rest still run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dispatcher/BaseGenericDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Exceptions.h"

namespace {

// A type of its own gives the tests a singleton of their own.
class TestGenericDispatcher : public BaseGenericDispatcher<TestGenericDispatcher> {
public:
    TestGenericDispatcher() = default;
};

using runtime::Delegate;
using Calls = std::vector<std::string>;

class DispatcherGenericTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance outlives a single test, and its handlers capture the fixture. It is
        // therefore disposed before and after each test, so that no handler is called with a
        // fixture that is gone.
        TestGenericDispatcher::Instance().Dispose();
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { TestGenericDispatcher::Instance().Dispose(); }

    // Asks for the instance on each use, because Dispose replaces it and a kept reference would
    // still mean the old one.
    static TestGenericDispatcher& D() { return TestGenericDispatcher::Instance(); }

    Calls calls;
};

TEST_F(DispatcherGenericTest, CallsEveryHandlerWithTheArgumentsOfItsShape) {
    D().AddListener(1, Delegate<void()>::Lambda(this, [this] { calls.push_back("none"); }));
    D().AddListener(
        2, Delegate<void(int, std::string, double, bool)>::Lambda(this, [this](int a, std::string b, double c, bool d) {
            calls.push_back(std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "T" : "F"));
        }));
    D().Dispatch(1);
    // The arguments have exactly the handler's types. The double 3.0 is cut to 3 for the text,
    // giving "7x3T".
    D().Dispatch(2, 7, std::string("x"), 3.0, true);
    // Id 3 has no handler, and dispatching it does nothing.
    D().Dispatch(3, 1);
    EXPECT_EQ(calls, (Calls{"none", "7x3T"}));
}

TEST_F(DispatcherGenericTest, HandlerOfAnotherShapeFailsAloneAndIsLoggedAmongSeveral) {
    auto takesInt = Delegate<void(int)>::Lambda(this, [this](int v) { calls.push_back("int " + std::to_string(v)); });
    auto takesText = Delegate<void(std::string)>::Lambda(this, [this](std::string v) { calls.push_back(v); });

    D().AddListener(5, takesText);
    // The only handler takes text and gets an int. The exception leaves Dispatch and nothing is
    // logged.
    EXPECT_THROW(D().Dispatch(5, 1), runtime::InvalidCastException);
    EXPECT_TRUE(engine::Debug::CapturedLines().empty());

    D().AddListener(5, takesInt);
    D().AddListener(5,
                    Delegate<void(int)>::Lambda(this, [](int) { throw runtime::InvalidOperationException("boom"); }));
    // The same delegate is added a second time and kept twice. The list is now text, int,
    // throwing, int.
    D().AddListener(5, takesInt);
    D().Dispatch(5, 2);
    // Both int handlers ran, one of them after the throwing one, and the two failures were logged
    // in list order.
    EXPECT_EQ(calls, (Calls{"int 2", "int 2"}));
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (std::vector<std::string>{"InvalidCastException: Specified cast is not valid.",
                                        "InvalidOperationException: boom"}));
}

TEST_F(DispatcherGenericTest, RemovalTakesTheFirstEqualEntryAndAnEmptiedIdLeaves) {
    auto handler = Delegate<void(int)>::Lambda(this, [this](int) { calls.push_back("h"); });
    D().AddListener(9, handler);
    // The same handler, wrapped by hand this time; it counts as a second entry, so one dispatch
    // makes two calls.
    D().AddListener(9, GenericHandler::From(handler));
    D().Dispatch(9, 0);
    EXPECT_EQ(calls.size(), 2u);

    // Same delegate under another shape is another handler.
    D().RemoveListener(9, Delegate<void(long)>());
    // Takes away one of the two equal entries and leaves the other.
    D().RemoveListener(9, handler);
    ASSERT_NE(D().GetDelegates(9), nullptr);
    EXPECT_EQ(D().GetDelegates(9)->size(), 1u);
    D().RemoveListener(9, GenericHandler::From(handler));
    // With its last handler gone the id has no list at all: the result is null, not an empty list.
    EXPECT_EQ(D().GetDelegates(9), nullptr);
}

TEST_F(DispatcherGenericTest, DisposeReplacesTheInstance) {
    TestGenericDispatcher* first = &D();
    D().AddListener(1, Delegate<void()>::Lambda(this, [this] { calls.push_back("old"); }));
    first->Dispose();
    EXPECT_NE(&D(), first);
    // The new instance starts without handlers, so the one added to the old instance is not
    // called.
    D().Dispatch(1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
