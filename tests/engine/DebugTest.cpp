/*
 * Exercises the process-wide log, where a write goes to the subscribed listeners and into a
 * captured record of recent lines. The fixture keeps one recording listener subscribed around each
 * test, so tests can write through Debug and compare both outlets. Switch, filter, capacity and
 * console output are static state, which is why TearDown puts them back for the next test. The
 * later tests cover listeners that are removed during calls, log from inside a call, throw, or are
 * added twice.
 */
#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace engine {
namespace {

// One listener call: its arguments, plus the thread it ran on.
struct Heard {
    std::string condition;
    std::string stackTrace;
    LogType type;
    std::thread::id thread;
};

// A listener object whose calls are recorded; destroyed right after removal in the threading test.
class Recorder {
public:
    void OnLog(const std::string& condition, const std::string& stackTrace, LogType type) {
        // Listeners run on whichever thread writes, so several calls can arrive at once. Tests
        // read the list without this lock, which holds only because their writers have been joined
        // by then.
        std::lock_guard lock(mutex);
        heard.push_back({condition, stackTrace, type, std::this_thread::get_id()});
    }
    // Builds a new binding on each call. Removal depends on two bindings of the same object and
    // method counting as equal.
    Debug::LogMessageListener Listener() { return Debug::LogMessageListener::Bind<&Recorder::OnLog>(this); }

    std::mutex mutex;
    std::vector<Heard> heard;
};

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Debug::ClearCaptured();
        Debug::AddLogMessageReceivedThreaded(recorder.Listener());
    }
    void TearDown() override {
        // Must happen before the recorder is destroyed, since the static log would otherwise keep
        // a binding to a dead object.
        Debug::RemoveLogMessageReceivedThreaded(recorder.Listener());
        Debug::SetLogEnabled(true);
        Debug::SetFilterLogType(static_cast<int32_t>(LogType::Log));
        Debug::SetCaptureCapacity(10000);
        Debug::SetConsoleOutput(true);
    }

    Recorder recorder;
};

TEST_F(DebugTest, EveryKindReachesTheListenersAndTheRecord) {
    Debug::Log("[GlobalMgr]StartUp Start");
    Debug::LogWarning("w");
    Debug::LogError("e");
    Debug::LogAssertion("a");
    // The condition is built from the type name without its namespace, a colon and the message.
    // The stack text is passed through as given.
    Debug::LogException(runtime::InvalidCastException("Specified cast is not valid."), "at Frame()");
    Debug::LogException(std::runtime_error("plain"));

    ASSERT_EQ(recorder.heard.size(), 6u);
    EXPECT_EQ(recorder.heard[0].condition, "[GlobalMgr]StartUp Start");
    EXPECT_EQ(recorder.heard[0].type, LogType::Log);
    EXPECT_EQ(recorder.heard[1].type, LogType::Warning);
    EXPECT_EQ(recorder.heard[2].type, LogType::Error);
    EXPECT_EQ(recorder.heard[3].type, LogType::Assert);
    EXPECT_EQ(recorder.heard[4].type, LogType::Exception);
    EXPECT_EQ(recorder.heard[4].condition, "InvalidCastException: Specified cast is not valid.");
    EXPECT_EQ(recorder.heard[4].stackTrace, "at Frame()");
    EXPECT_EQ(recorder.heard[5].condition, "runtime_error: plain");
    EXPECT_EQ(recorder.heard[0].stackTrace, "");

    const auto captured = Debug::Captured();
    ASSERT_EQ(captured.size(), 6u);
    EXPECT_EQ(captured[4].stackTrace, "at Frame()");
    EXPECT_EQ(Debug::CapturedLines()[1], "w");
}

TEST_F(DebugTest, SwitchAndFilterDecideWhatIsWritten) {
    // The lists in passes follow the order in which the types are written below, because the
    // comparison is by position. Exception gets through each filter tried here, even 0, and only
    // the switch stops it.
    struct Case {
        bool enabled;
        int32_t filter;
        std::vector<LogType> passes;
    };
    const std::vector<Case> cases = {
        {true, 7, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
        {true, 3, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}},
        {true, 2, {LogType::Error, LogType::Assert, LogType::Warning, LogType::Exception}},
        {true, 0, {LogType::Error, LogType::Exception}},
        {false, 7, {}},
    };
    const std::vector<LogType> all = {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log,
                                      LogType::Exception};
    for (const auto& c : cases) {
        recorder.heard.clear();
        Debug::ClearCaptured();
        Debug::SetLogEnabled(c.enabled);
        Debug::SetFilterLogType(c.filter);
        for (LogType t : all)
            Debug::Write(t, "line");
        std::vector<LogType> heard;
        for (const auto& h : recorder.heard)
            heard.push_back(h.type);
        EXPECT_EQ(heard, c.passes) << "enabled " << c.enabled << " filter " << c.filter;
        EXPECT_EQ(Debug::Captured().size(), c.passes.size());
    }
}

TEST_F(DebugTest, ListenersRunOnTheWritingThread) {
    std::thread::id writer;
    std::thread t([&] {
        writer = std::this_thread::get_id();
        Debug::LogWarning("from a worker");
    });
    t.join();
    // The join has finished the worker, so its writes to writer and to the recorder can be read
    // here.
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].thread, writer);
    EXPECT_NE(recorder.heard[0].thread, std::this_thread::get_id());
}

TEST_F(DebugTest, AListenerRemovedWhileOtherThreadsLogIsNeverCalledAfterwards) {
    // Four threads log without a pause in this test, so the record is turned down to zero
    // capacity; TearDown sets it back.
    Debug::SetCaptureCapacity(0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
        writers.emplace_back([&] {
            while (!stop.load())
                Debug::Log("busy");
        });
    }
    // Each listener is freed right after its removal; a call still in flight would touch freed memory.
    for (int round = 0; round < 200; ++round) {
        auto transient = std::make_unique<Recorder>();
        Debug::AddLogMessageReceivedThreaded(transient->Listener());
        // Gives the writers a chance to be inside the new listener when its removal begins.
        std::this_thread::yield();
        // Removal has to wait for calls already running on other threads, because the listener is
        // freed on the next line.
        Debug::RemoveLogMessageReceivedThreaded(transient->Listener());
        transient.reset();
    }
    stop.store(true);
    for (auto& t : writers)
        t.join();
}

class SelfRemover {
public:
    void OnLog(const std::string&, const std::string&, LogType) {
        ++calls;
        // Here the removal comes from inside the listener's own call, so waiting for that call to
        // end would hang forever.
        Debug::RemoveLogMessageReceivedThreaded(Debug::LogMessageListener::Bind<&SelfRemover::OnLog>(this));
        // The nested line does not come back to this object, as it has just been removed; calls
        // therefore stays at 1.
        Debug::Log("logged from inside a listener");
    }
    int calls = 0;
};

TEST_F(DebugTest, AListenerMayRemoveItselfAndLogFromInsideItsCall) {
    SelfRemover remover;
    Debug::AddLogMessageReceivedThreaded(Debug::LogMessageListener::Bind<&SelfRemover::OnLog>(&remover));
    Debug::Log("first");
    Debug::Log("second");
    EXPECT_EQ(remover.calls, 1);
    // The first line stands before the nested one, so a line is recorded before its listeners are
    // called.
    EXPECT_EQ(Debug::CapturedLines(), (std::vector<std::string>{"first", "logged from inside a listener", "second"}));
}

TEST_F(DebugTest, AThrowingListenerDoesNotReachTheWriterNorStopTheOthers) {
    // The handle is kept in a variable because the same one is needed for the removal at the end.
    const auto thrower = Debug::LogMessageListener::Lambda(
        this, [](const std::string&, const std::string&, LogType) { throw std::runtime_error("listener fault"); });
    // Taking the recorder out and adding it again puts it behind the thrower. If the exception
    // ended the round of calls, the recorder would hear nothing.
    Debug::RemoveLogMessageReceivedThreaded(recorder.Listener());
    Debug::AddLogMessageReceivedThreaded(thrower);
    Debug::AddLogMessageReceivedThreaded(recorder.Listener());
    EXPECT_NO_THROW(Debug::Log("line"));
    EXPECT_EQ(recorder.heard.size(), 1u);
    Debug::RemoveLogMessageReceivedThreaded(thrower);
}

TEST_F(DebugTest, TheSameListenerTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    Debug::AddLogMessageReceivedThreaded(recorder.Listener());
    Debug::Log("x");
    EXPECT_EQ(recorder.heard.size(), 2u);
    // Takes away one of the two subscriptions: two calls for x and one for y make 3. TearDown
    // removes the other.
    Debug::RemoveLogMessageReceivedThreaded(recorder.Listener());
    Debug::Log("y");
    EXPECT_EQ(recorder.heard.size(), 3u);
}

TEST_F(DebugTest, UnhandledExceptionListenersHearRaisedExceptions) {
    std::vector<std::pair<std::string, std::string>> heard;
    const auto listener = Debug::UnhandledExceptionListener::Lambda(
        this, [&](const std::string& message, const std::string& stack) { heard.emplace_back(message, stack); });
    Debug::AddUnhandledException(listener);
    Debug::RaiseUnhandledException("boom", "in Update");
    Debug::RemoveUnhandledException(listener);
    // Raised after the removal, so the count must stay at one.
    Debug::RaiseUnhandledException("unheard");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "boom");
    EXPECT_EQ(heard[0].second, "in Update");
}

TEST_F(DebugTest, TheRecordKeepsTheMostRecentLines) {
    Debug::SetCaptureCapacity(2);
    Debug::Log("1");
    Debug::Log("2");
    // The third line pushes out the oldest, leaving 2 and 3 in the order written.
    Debug::Log("3");
    EXPECT_EQ(Debug::CapturedLines(), (std::vector<std::string>{"2", "3"}));
}

}  // namespace
}  // namespace engine
