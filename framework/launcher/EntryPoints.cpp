/*
 * Resolves a type and method name to a function pointer through a fixed table; a new entry point
 * needs a row there to be found.
 */
#include "framework/launcher/EntryPoints.h"

#include "framework/launcher/AppMain.h"

namespace {

struct NamedEntry {
    const char* typeName;
    const char* methodName;
    EntryPoints::Entry entry;
};

const NamedEntry kEntries[] = {
    {"ProjectApp.AppMain", "Main", &AppMain::Main},
};

}  // namespace

EntryPoints::Entry EntryPoints::Find(const std::string& typeName, const std::string& methodName) {
    for (const NamedEntry& named : kEntries) {
        // Both names must match exactly, including case; the std::string comparison compares
        // characters, not pointers.
        if (typeName == named.typeName && methodName == named.methodName)
            return named.entry;
    }
    return nullptr;
}
