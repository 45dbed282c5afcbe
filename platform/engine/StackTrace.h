#pragma once
// Stack traces of the calling thread, read by the unwinder. A frame's method is its demangled symbol when the
// dynamic symbol table names it, else "<module>+0x<offset>" ("??" for an address of no module); file, line and
// column are not known to the headless engine (empty and 0), as in a build without debugging symbols.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct StackFrame {
    std::string method;
    std::string file;
    int32_t line = 0;
    int32_t column = 0;
};

class StackTrace {
public:
    // The caller's frames, innermost first, after leaving out skipFrames of them (0: the caller's own frame first).
    static std::vector<StackFrame> Capture(int32_t skipFrames = 0);
};

class StackTraceUtility {
public:
    // The caller's stack, one frame a line (the method, then " (at <file>:<line>)" when the file is known), each
    // line ending in a newline.
    static std::string ExtractStackTrace();
};

}  // namespace engine
