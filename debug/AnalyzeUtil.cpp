/*
 * Formats the current call stack as text and writes it to the log as one entry, either as the
 * engine supplies it or frame by frame with the caller's details.
 */
#include "debug/AnalyzeUtil.h"

#include <string>
#include <vector>

#include "framework/log/LogUtil.h"
#include "platform/engine/StackTrace.h"
#include "platform/runtime/Format.h"

void AnalyzeUtil::PrintExtractStackTrace() {
    LogUtil::LogFormat("[AnalyzeUtil]PrintExtractStackTrace:\n{0}", engine::StackTraceUtility::ExtractStackTrace());
}

void AnalyzeUtil::PrintCurrStackTrace() {
    // The first frame left out is this function's own.
    const std::vector<engine::StackFrame> frames = engine::StackTrace::Capture(1);
    std::string trace;
    for (const engine::StackFrame& frame : frames)
        trace += "   at " + frame.method + "\n";
    // Calling front() on an empty list is undefined, so an empty capture falls back to a default
    // frame.
    const engine::StackFrame caller = frames.empty() ? engine::StackFrame{} : frames.front();
    // The Chinese labels read stack trace, file, method, line and column.
    const std::string info =
        runtime::Format("当前堆栈跟踪级别:{0}", trace) + "\n" + runtime::Format("文件:{0}", caller.file) + "\n" +
        runtime::Format("方法:{0}", caller.method) + "\n" + runtime::Format("行号:{0}", caller.line) + "\n" +
        runtime::Format("列号:{0}", caller.column);
    LogUtil::LogFormat("[AnalyzeUtil]PrintCurrStackTrace:\n{0}", info);
}
