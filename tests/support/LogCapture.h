#pragma once
// Reading back what the engine's log captured, for tests that check the exact lines a step wrote.
//
//   engine::Debug::ClearCaptured();
//   ... the step under test ...
//   EXPECT_THAT(support::ErrorLines(), ElementsAre("[ModuleManager]No Have This Model SpinModel"));
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace support {

// The text of every captured line of that kind, in the order written.
inline std::vector<std::string> CapturedLinesOf(engine::LogType type) {
    std::vector<std::string> lines;
    for (const auto& entry : engine::Debug::Captured()) {
        if (entry.type == type)
            lines.push_back(entry.condition);
    }
    return lines;
}

inline std::vector<std::string> ErrorLines() {
    return CapturedLinesOf(engine::LogType::Error);
}

// Whether any captured line, of any kind, contains `part`.
inline bool CapturedContains(const std::string& part) {
    for (const std::string& line : engine::Debug::CapturedLines()) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace support
