/*
 * Writes engine log events to one file and unhandled exceptions to another. Init works in a fixed
 * order: check the data folder, empty the log folder, open both streams, publish their paths and
 * attach the listeners last. On a first Init, a failure at an earlier step therefore leaves no
 * listener attached. The callbacks build one line each and pass it to WriteLine, which shares a
 * mutex with Close, so a stream cannot vanish in the middle of a write.
 */
#include "framework/log/LogMgr.h"

#include <filesystem>
#include <system_error>

#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/PrivateFiles.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "services/prefs/PathConst.h"

namespace {

using LogMessageListener = engine::Debug::LogMessageListener;
using UnhandledExceptionListener = engine::Debug::UnhandledExceptionListener;

// Without a running engine there is no data folder.
std::string DataPath() {
    return engine::Engine::Current() ? engine::Paths::PersistentDataPath() : std::string();
}

void AddListeners(LogMgr* mgr) {
    engine::Debug::AddLogMessageReceivedThreaded(LogMessageListener::Bind<&LogMgr::OnLogCallback>(mgr));
    engine::Debug::AddUnhandledException(UnhandledExceptionListener::Bind<&LogMgr::OnUnresolvedExceptionHandler>(mgr));
}

// Removal binds the same method and manager again instead of keeping the added listener, so the
// pairs here must match those in AddListeners.
void RemoveListeners(LogMgr* mgr) {
    engine::Debug::RemoveLogMessageReceivedThreaded(LogMessageListener::Bind<&LogMgr::OnLogCallback>(mgr));
    engine::Debug::RemoveUnhandledException(
        UnhandledExceptionListener::Bind<&LogMgr::OnUnresolvedExceptionHandler>(mgr));
}

std::string NowText(const char* format) {
    return runtime::DateTime::Now().ToString(format);
}

// The long time form of the local time of day.
std::string TimeOfDay() {
    return NowText("HH:mm:ss");
}

}  // namespace

LogMgr::~LogMgr() {
    // Detaching is essential here: the listeners hold a raw pointer to this manager, which must
    // not outlive it.
    CloseAll();
    RemoveListeners(this);
}

std::string LogMgr::LogDir() {
    // Normalising first exposes paths that only look deep: "/data/.." becomes "/", equals its root
    // path and is refused. Init deletes the returned folder with all its content, so this check
    // must come before any path is handed out.
    const std::filesystem::path data = std::filesystem::path(DataPath()).lexically_normal();
    if (data.empty() || !data.is_absolute() || data == data.root_path())
        return std::string();
    return PathConst::LogDir();
}

void LogMgr::Init() {
    BaseMgr<LogMgr>::Init();
    if (!AppConst::IsDebugVersion)
        return;

    const std::string dir = LogDir();
    if (dir.empty()) {
        LogUtil::LogErrorFormat("[LogMgr]Init The data folder is not usable for log files: \"{0}\"", DataPath());
        return;
    }
    // Dots separate the hours, minutes and seconds because a colon is not allowed in file names on
    // every platform.
    const std::string receivedPath = dir + NowText("yyyy-MM-dd HH.mm.ss") + PathConst::ReceivedLog;
    const std::string unhandledPath = dir + NowText("yyyy-MM-dd HH.mm.ss") + PathConst::UnhandledLog;

    std::error_code ec;
    // Only the current run's logs are kept. A folder that does not exist yet is no error for
    // remove_all, so a first run passes; a real failure lands in ec instead of being thrown.
    std::filesystem::remove_all(dir, ec);
    std::string error;
    if (ec || !engine::CreatePrivateFolders(dir, error)) {
        LogUtil::LogErrorFormat("[LogMgr]Init Cannot prepare the log folder \"{0}\": {1}", dir,
                                ec ? ec.message() : error);
        return;
    }

    CloseAll();
    for (auto [writer, path] :
         {std::pair{&logFileWriter, &receivedPath}, std::pair{&exceptionLogFileWriter, &unhandledPath}}) {
        // The stream stays local until it is open and MakePrivateFile has succeeded, so no log
        // line can reach the file before that.
        auto stream = std::make_unique<std::ofstream>(*path, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!*stream || !engine::MakePrivateFile(*path, error)) {
            // Also closes the first file when the second one fails: either both files are in use
            // or neither is.
            CloseAll();
            LogUtil::LogErrorFormat("[LogMgr]Init Cannot open the log file \"{0}\"", *path);
            return;
        }
        // After a repeated Init, listeners from the earlier one may still be writing on another
        // thread, hence the lock for the swap.
        std::lock_guard lock(writer->mutex);
        writer->stream = std::move(stream);
    }
    logFilePath = receivedPath;
    exceptionLogFilePath = unhandledPath;

    // Removing first keeps a repeated Init from attaching the listeners twice, which would write
    // each entry twice.
    RemoveListeners(this);
    AddListeners(this);
}

void LogMgr::Dispose() {
    BaseMgr<LogMgr>::Dispose();
    if (!AppConst::IsDebugVersion)
        return;
    // The base Dispose has only moved this instance to the disposed slot, so its members are still
    // valid here.
    CloseAll();
    RemoveListeners(this);
}

// Only exceptions carry their stack trace, on the lines after the message. A warning "low memory"
// at 14:05:09 becomes "[14:05:09] [WARN] (Warning): low memory".
void LogMgr::OnLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    const std::string message = type == engine::LogType::Exception ? condition + "\n" + stackTrace : condition;
    WriteLine(logFileWriter, runtime::Format("[{0}] [{1}] ({2}): {3}", TimeOfDay(), GetHighLightTag(type),
                                             GetLogTypeName(type), message));
}

void LogMgr::OnUnresolvedExceptionHandler(const std::string& message, const std::string&) {
    WriteLine(exceptionLogFileWriter,
              runtime::Format("[{0}] [ERROR] (UnresolvedException): {1}", TimeOfDay(), message));
}

// Five kinds share four tags: Error and Exception both give "ERROR", and the type name beside the
// tag in the entry tells them apart.
std::string LogMgr::GetHighLightTag(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "ERROR";
        case engine::LogType::Assert:
            return "DEBUG";
        case engine::LogType::Warning:
            return "WARN";
        case engine::LogType::Log:
            return "INFO";
        case engine::LogType::Exception:
            return "ERROR";
    }
    return std::string();
}

std::string LogMgr::GetLogTypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Assert:
            return "Assert";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Log:
            return "Log";
        case engine::LogType::Exception:
            return "Exception";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// A line written after the writer was closed is dropped; a failed write is not reported, since reporting it
// through the log would come straight back here.
void LogMgr::WriteLine(Writer& writer, const std::string& line) {
    std::lock_guard lock(writer.mutex);
    if (!writer.stream)
        return;
    *writer.stream << line << '\n';
    // Flushing after each entry hands it to the system at once, so the last lines before a crash
    // are not lost in the stream's buffer.
    writer.stream->flush();
}

void LogMgr::Close(Writer& writer) {
    std::lock_guard lock(writer.mutex);
    // Destroying the stream flushes and closes the file; the lock makes this wait for an entry
    // being written.
    writer.stream.reset();
}

void LogMgr::CloseAll() {
    Close(logFileWriter);
    Close(exceptionLogFileWriter);
    logFilePath.clear();
    exceptionLogFilePath.clear();
}
