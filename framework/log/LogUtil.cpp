/*
 * Passes messages on to the engine's log, with the info switch applied here and not there. The
 * object variants turn their argument into text through the installed serializer, then go through
 * the format helpers to the same plain calls.
 */
#include "framework/log/LogUtil.h"

#include "platform/engine/Debug.h"

void LogUtil::EnableLog(bool isEnableLog, SerializeFunction serializeFunc) {
    IsEnableLog = isEnableLog;
    SerializeFunc = std::move(serializeFunc);
}

void LogUtil::Log(const std::string& message, const engine::Object* context) {
    if (!IsEnableLog)
        return;
    engine::Debug::Log(message, context);
}

void LogUtil::LogWarning(const std::string& message, const engine::Object* context) {
    engine::Debug::LogWarning(message, context);
}

void LogUtil::LogError(const std::string& message, const engine::Object* context) {
    engine::Debug::LogError(message, context);
}

void LogUtil::LogError(const std::exception& exception, const engine::Object* context) {
    // Goes straight to the engine log with "TypeName: what()" as plain text, so it is an ordinary
    // error entry, not an exception entry.
    engine::Debug::LogError(ExceptionText(exception), context);
}

void LogUtil::LogObject(const std::string& prefix, const std::any& obj) {
    // LogFormat tests the switch too, but its arguments would be evaluated before that, so this
    // test is what saves the serializer's work.
    if (!IsEnableLog)
        return;
    LogFormat("{0}\n{1}", prefix, Serialize(obj));
}

void LogUtil::LogObjectWarning(const std::string& prefix, const std::any& obj) {
    LogWarningFormat("{0}\n{1}", prefix, Serialize(obj));
}

std::string LogUtil::ExceptionText(const std::exception& exception) {
    return engine::Debug::ExceptionTypeName(exception) + ": " + exception.what();
}

// Without a serializer the object's part of the line stays empty: start-up sets one before any object is logged.
std::string LogUtil::Serialize(const std::any& obj) {
    return SerializeFunc ? SerializeFunc(obj) : std::string();
}
