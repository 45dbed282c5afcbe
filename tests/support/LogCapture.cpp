/*
 * Searches the engine's captured log by kind or by text. Each call reads the whole capture again,
 * so lines from before the step under test count until the capture is cleared.
 */
#include "tests/support/LogCapture.h"

namespace support {

std::vector<std::string> CapturedLinesOf(engine::LogType type) {
    std::vector<std::string> lines;
    for (const auto& entry : engine::Debug::Captured()) {
        if (entry.type == type)
            lines.push_back(entry.condition);
    }
    return lines;
}

std::vector<std::string> ErrorLines() {
    return CapturedLinesOf(engine::LogType::Error);
}

bool CapturedContains(const std::string& part) {
    for (const std::string& line : engine::Debug::CapturedLines()) {
        // An empty part matches the first line.
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace support
