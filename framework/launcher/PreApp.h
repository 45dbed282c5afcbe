#pragma once
// The framework half's steps before the main entry.

class PreApp {
public:
    // Logs "[PreApp]InitEngineEventSystem", then creates "[EngineEventSystem]" with its component, which wakes
    // and builds the event system at once.
    static void InitEngineEventSystem();
};
