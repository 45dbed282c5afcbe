/*
 * Sends each log line through one path: the switch and filter decide, Record prints and stores it
 * under a mutex, then the listeners are called on the writing thread. The Log functions differ
 * only in the type and text they hand to Write. The record is a bounded queue read by copy, so
 * callers never hold references into it. Unhandled exceptions have an event of their own, separate
 * from the log lines.
 */
#include "platform/engine/Debug.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "platform/engine/ThreadedEvent.h"
#include "platform/runtime/Exceptions.h"

namespace engine {
namespace {

// The switches are atomic so they can be read without the mutex; captured and capacity may be
// touched only while outputMutex is held.
struct LogState {
    std::atomic<bool> enabled{true};
    std::atomic<int32_t> filter{static_cast<int32_t>(LogType::Log)};
    std::atomic<bool> console{true};
    std::mutex outputMutex;  // one line at a time on the console and in the record
    std::deque<LogEntry> captured;
    std::size_t capacity = 10000;
    ThreadedEvent<void(const std::string&, const std::string&, LogType)> logMessage;
    ThreadedEvent<void(const std::string&, const std::string&)> unhandled;
};

// Never destroyed, so that lines written by other static destructors at exit still find it.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* ConsolePrefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "[Error] ";
        case LogType::Assert:
            return "[Assert] ";
        case LogType::Warning:
            return "[Warning] ";
        case LogType::Log:
            return "";
        case LogType::Exception:
            return "[Exception] ";
    }
    // Reached only by a value outside the enum.
    return "";
}

void Record(LogState& s, LogType type, const std::string& condition, const std::string& stackTrace) {
    std::lock_guard lock(s.outputMutex);
    if (s.console.load()) {
        std::FILE* out = type == LogType::Log ? stdout : stderr;
        std::fputs(ConsolePrefix(type), out);
        // Writes by length, so text containing zero bytes comes out whole.
        std::fwrite(condition.data(), 1, condition.size(), out);
        if (!stackTrace.empty()) {
            std::fputc('\n', out);
            std::fwrite(stackTrace.data(), 1, stackTrace.size(), out);
        }
        std::fputc('\n', out);
        // Flushed at each line, so that what was logged is not left in a buffer if the process
        // aborts.
        std::fflush(out);
    }
    // A capacity of 0 turns the record off while the console still works.
    if (s.capacity == 0)
        return;
    // Makes room by dropping the oldest line, so the size never exceeds the capacity.
    if (s.captured.size() >= s.capacity)
        s.captured.pop_front();
    s.captured.push_back(LogEntry{type, condition, stackTrace});
}

}  // namespace

void Debug::Log(const std::string& message, const Object*) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(const std::string& message, const Object*) {
    Write(LogType::Warning, message);
}
void Debug::LogError(const std::string& message, const Object*) {
    Write(LogType::Error, message);
}
void Debug::LogAssertion(const std::string& message, const Object*) {
    Write(LogType::Assert, message);
}

void Debug::LogException(const std::exception& exception, const Object*) {
    LogException(exception, std::string());
}

void Debug::LogException(const std::exception& exception, const std::string& stackTrace) {
    Write(LogType::Exception, ExceptionTypeName(exception) + ": " + exception.what(), stackTrace);
}

// Filtered lines stop here, before the console, record and listeners.
void Debug::Write(LogType type, const std::string& condition, const std::string& stackTrace) {
    LogState& s = State();
    if (!IsLogTypeAllowed(type))
        return;
    Record(s, type, condition, stackTrace);
    // Raised after Record has released the mutex, so a listener may itself log or read the record
    // without deadlock. A listener that logs is called again for its own line, so it must guard
    // against endless recursion. With several threads logging, listeners may hear lines in another
    // order than the record holds.
    s.logMessage.Raise(condition, stackTrace, type);
}

void Debug::SetLogEnabled(bool enabled) {
    State().enabled.store(enabled);
}
bool Debug::LogEnabled() {
    return State().enabled.load();
}
void Debug::SetFilterLogType(int32_t filter) {
    State().filter.store(filter);
}
int32_t Debug::FilterLogType() {
    return State().filter.load();
}

bool Debug::IsLogTypeAllowed(LogType type) {
    const LogState& s = State();
    if (!s.enabled.load())
        return false;
    // Lower values are more severe. With the filter at 2, errors, asserts and warnings pass and
    // plain lines (3) do not. Exception is 4 and would fail the comparison, hence its own test.
    return type == LogType::Exception || static_cast<int32_t>(type) <= s.filter.load();
}

void Debug::AddLogMessageReceivedThreaded(const LogMessageListener& listener) {
    State().logMessage.Add(listener);
}
void Debug::RemoveLogMessageReceivedThreaded(const LogMessageListener& listener) {
    State().logMessage.Remove(listener);
}

void Debug::AddUnhandledException(const UnhandledExceptionListener& listener) {
    State().unhandled.Add(listener);
}
void Debug::RemoveUnhandledException(const UnhandledExceptionListener& listener) {
    State().unhandled.Remove(listener);
}
// Reaches this event's listeners only: nothing is logged, and the log switch and filter do not
// apply.
void Debug::RaiseUnhandledException(const std::string& message, const std::string& stack) {
    State().unhandled.Raise(message, stack);
}

void Debug::SetConsoleOutput(bool enabled) {
    State().console.store(enabled);
}

// Returns a copy made under the lock, so other threads can go on logging while the caller reads
// it.
std::vector<LogEntry> Debug::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.outputMutex);
    return {s.captured.begin(), s.captured.end()};
}

// Gives the message texts alone, oldest first, without types or stack traces.
std::vector<std::string> Debug::CapturedLines() {
    LogState& s = State();
    std::lock_guard lock(s.outputMutex);
    std::vector<std::string> lines;
    lines.reserve(s.captured.size());
    for (const auto& e : s.captured)
        lines.push_back(e.condition);
    return lines;
}

void Debug::ClearCaptured() {
    LogState& s = State();
    std::lock_guard lock(s.outputMutex);
    s.captured.clear();
}

void Debug::SetCaptureCapacity(std::size_t capacity) {
    LogState& s = State();
    std::lock_guard lock(s.outputMutex);
    s.capacity = capacity;
    // A smaller capacity takes effect at once and keeps the newest lines; 0 empties the record.
    while (s.captured.size() > capacity)
        s.captured.pop_front();
}

std::string Debug::ExceptionTypeName(const std::exception& exception) {
    // The runtime's exceptions give their own name; the rest are named from their dynamic type.
    if (const auto* own = dynamic_cast<const runtime::Exception*>(&exception))
        return own->TypeName();
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free. If demangling
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drops the qualification: "std::out_of_range" becomes "out_of_range".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
