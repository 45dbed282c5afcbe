#pragma once
// The engine log: every line the program or the engine writes goes through here, to the console, to an in-memory
// record that tests read, and to the threaded log-message listeners, which run on the thread that wrote the line.
// All state is static and guarded, so the log works from any thread and before any engine exists.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/Delegate.h"

namespace engine {

class Object;

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type;
    std::string condition;
    std::string stackTrace;
};

class Debug {
public:
    using LogMessageListener =
        runtime::Delegate<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    using UnhandledExceptionListener = runtime::Delegate<void(const std::string& message, const std::string& stack)>;

    // The context is the engine object the line is about; the headless log does not show it.
    static void Log(const std::string& message, const Object* context = nullptr);
    static void LogWarning(const std::string& message, const Object* context = nullptr);
    static void LogError(const std::string& message, const Object* context = nullptr);
    static void LogAssertion(const std::string& message, const Object* context = nullptr);
    // The line reads "<TypeName>: <message>"; the stack trace is the one given, when the thrower recorded one.
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const std::string& stackTrace);
    // One line of any kind, as it reaches the listeners.
    static void Write(LogType type, const std::string& condition, const std::string& stackTrace = "");

    // The logger switch: while off, nothing is written and no listener hears anything.
    static void SetLogEnabled(bool enabled);
    static bool LogEnabled();
    // Kinds up to this value pass (Error=0 ... Log=3); exceptions always pass while logging is on.
    static void SetFilterLogType(int32_t filter);
    static int32_t FilterLogType();
    static bool IsLogTypeAllowed(LogType type);

    // The threaded log-message event. See ThreadedEvent.h for the rules of removal while other threads log.
    static void AddLogMessageReceivedThreaded(const LogMessageListener& listener);
    static void RemoveLogMessageReceivedThreaded(const LogMessageListener& listener);

    // The unhandled-exception event: raised by the engine when an exception escapes a frame step or a routine.
    static void AddUnhandledException(const UnhandledExceptionListener& listener);
    static void RemoveUnhandledException(const UnhandledExceptionListener& listener);
    static void RaiseUnhandledException(const std::string& message, const std::string& stack = "");

    // Console output (stdout for plain lines, stderr for the other kinds); on by default.
    static void SetConsoleOutput(bool enabled);
    // The in-memory record keeps the most recent lines, up to the capacity (10000 by default).
    static std::vector<LogEntry> Captured();
    static std::vector<std::string> CapturedLines();
    static void ClearCaptured();
    static void SetCaptureCapacity(std::size_t capacity);

    // "InvalidCastException" for the runtime's exceptions, the unqualified class name for others.
    static std::string ExceptionTypeName(const std::exception& exception);
};

}  // namespace engine
