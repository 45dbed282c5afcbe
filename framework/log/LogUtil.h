#pragma once
// The program's log front end. Info lines (Log, LogFormat, LogObject) are written only while IsEnableLog is
// on; warnings and errors always are. Everything reaches the engine log, and from there the debug log files.
#include <any>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/Format.h"

namespace engine {
class Object;
}

class LogUtil {
public:
    using SerializeFunction = std::function<std::string(const std::any&)>;

    static inline bool IsEnableLog = true;
    // Turns an object into text for LogObject and LogObjectWarning.
    static inline SerializeFunction SerializeFunc;

    static void EnableLog(bool isEnableLog, SerializeFunction serializeFunc);

    static void Log(const std::string& message, const engine::Object* context = nullptr);
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    // An exception as message is written in its text form, "<TypeName>: <message>".
    static void LogError(const std::exception& exception, const engine::Object* context = nullptr);

    template <typename... Args>
    static void LogFormat(const std::string& format, const Args&... args) {
        if (!IsEnableLog)
            return;
        Log(runtime::Format(format, args...));
    }
    template <typename... Args>
    static void LogFormat(const engine::Object* context, const std::string& format, const Args&... args) {
        if (!IsEnableLog)
            return;
        Log(runtime::Format(format, args...), context);
    }
    template <typename... Args>
    static void LogWarningFormat(const std::string& format, const Args&... args) {
        LogWarning(runtime::Format(format, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(const engine::Object* context, const std::string& format, const Args&... args) {
        LogWarning(runtime::Format(format, args...), context);
    }
    template <typename... Args>
    static void LogErrorFormat(const std::string& format, const Args&... args) {
        LogError(runtime::Format(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(const engine::Object* context, const std::string& format, const Args&... args) {
        LogError(runtime::Format(format, args...), context);
    }

    // "{0}\n{1}" with the prefix and the serialised object; while logging is off the object is not serialised.
    static void LogObject(const std::string& prefix, const std::any& obj);
    static void LogObjectWarning(const std::string& prefix, const std::any& obj);

    // The text form of an exception as every guarded call site logs it.
    static std::string ExceptionText(const std::exception& exception);

private:
    static std::string Serialize(const std::any& obj);
};
