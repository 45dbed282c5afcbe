#pragma once
// The running engine's data folders (Engine::Current()), as static calls; see DataFolders. Throws
// runtime::InvalidOperationException when no engine is running.
#include <string>

namespace engine {

class Paths {
public:
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static std::string DataPath();
    static std::string StreamingAssetsPath();
};

}  // namespace engine
