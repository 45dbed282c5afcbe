#pragma once
// The game's public static entry points by type and method name, so that the launcher can call the main entry
// by its names without referring to it.
#include <string>

class EntryPoints {
public:
    using Entry = void (*)();

    // The entry of that type and method; null when there is none.
    static Entry Find(const std::string& typeName, const std::string& methodName);
};
