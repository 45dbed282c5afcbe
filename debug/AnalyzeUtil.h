#pragma once
// Developers' aids that log where they were called from.
class AnalyzeUtil {
public:
    // Info line "[AnalyzeUtil]PrintExtractStackTrace:\n" and the engine's stack trace of the caller.
    static void PrintExtractStackTrace();
    // Info line "[AnalyzeUtil]PrintCurrStackTrace:\n" and the caller's stack trace with the file, method, line and
    // column of the caller's frame, one labelled line each.
    static void PrintCurrStackTrace();
};
