/*
 * Turns the calling thread's return addresses into readable frames: Capture unwinds the stack,
 * MethodOf names each address through the dynamic linker, and ExtractStackTrace joins the names
 * into text.
 */
#include "platform/engine/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// A deeper stack loses its outermost frames, since backtrace fills the array from the innermost.
constexpr int kMaxFrames = 128;

std::string MethodOf(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return "??";
    if (info.dli_sname) {
        int status = 0;
        // The demangler allocates with malloc, hence the free deleter. A plain C name such as main
        // gives a nonzero status and is used as it stands.
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(info.dli_sname);
    }
    std::string module = info.dli_fname;
    if (const size_t slash = module.rfind('/'); slash != std::string::npos)
        module = module.substr(slash + 1);
    char offset[32];
    // Relative to the module's load base, so it stays the same wherever the module is loaded:
    // 0x7f0000001234 with base 0x7f0000000000 gives "+0x1234".
    std::snprintf(offset, sizeof offset, "+0x%zx",
                  static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    return module + offset;
}

}  // namespace

std::vector<StackFrame> StackTrace::Capture(int32_t skipFrames) {
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    std::vector<StackFrame> frames;
    // The first address is this function's own frame.
    for (int i = 1 + (skipFrames > 0 ? skipFrames : 0); i < count; ++i)
        frames.push_back(StackFrame{MethodOf(addresses[i]), std::string(), 0, 0});
    return frames;
}

std::string StackTraceUtility::ExtractStackTrace() {
    std::string text;
    // Skips this function's own frame; Capture already drops its own.
    for (const StackFrame& frame : StackTrace::Capture(1)) {
        text += frame.method;
        if (!frame.file.empty())
            text += " (at " + frame.file + ":" + std::to_string(frame.line) + ")";
        text += "\n";
    }
    return text;
}

}  // namespace engine
