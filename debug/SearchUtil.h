#pragma once
// A developers' aid: web searches for an exception's message. The four search addresses are the settings
// ExceptionSearchUrl1 to ExceptionSearchUrl4, in which every "{0}" stands for the percent-encoded message; an empty
// one is skipped. Each address goes to the system browser through the engine, never through a shell.
#include <exception>
#include <string>

class SearchUtil {
public:
    static void ExceptionSearch(const std::exception& e);

    // Every byte but the unreserved letters, digits, "-", ".", "_" and "~" as "%XX".
    static std::string PercentEncode(const std::string& text);
};
