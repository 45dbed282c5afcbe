#pragma once
// In a debug version, copies every line that reaches the engine log into "<data>/Log/<start>_Received.log" and
// every exception nothing caught into "<data>/Log/<start>_Unhandled.log". Lines may arrive from any thread: each
// file has its own lock, held while one entry is written and flushed.
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/Debug.h"

class LogMgr : public BaseMgr<LogMgr> {
public:
    ~LogMgr() override;

    void Init() override;
    void Dispose() override;

    // The engine's threaded log-message event: one entry "[time] [tag] (kind): message".
    void OnLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // The engine's unhandled-exception event: one entry "[time] [ERROR] (UnresolvedException): message".
    void OnUnresolvedExceptionHandler(const std::string& message, const std::string& stackTrace);

    static std::string GetHighLightTag(engine::LogType type);
    // "Error", "Assert", "Warning", "Log", "Exception", or the number's text for any other kind.
    static std::string GetLogTypeName(engine::LogType type);
    // PathConst::LogDir(): the data folder's own "Log/" folder; empty when the data folder is not an absolute,
    // non-root path, so that emptying the folder at start can never reach anything else.
    static std::string LogDir();

    // The files of the current run; empty while closed.
    const std::string& LogFilePath() const { return logFilePath; }
    const std::string& ExceptionLogFilePath() const { return exceptionLogFilePath; }

private:
    struct Writer {
        std::mutex mutex;
        std::unique_ptr<std::ofstream> stream;
    };

    static void WriteLine(Writer& writer, const std::string& line);
    static void Close(Writer& writer);
    void CloseAll();

    Writer logFileWriter;
    Writer exceptionLogFileWriter;
    std::string logFilePath;
    std::string exceptionLogFilePath;
};
