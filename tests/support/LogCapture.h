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
std::vector<std::string> CapturedLinesOf(engine::LogType type);

std::vector<std::string> ErrorLines();

// Whether any captured line, of any kind, contains `part`.
bool CapturedContains(const std::string& part);

}  // namespace support
