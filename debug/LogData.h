#pragma once
// One entry of the in-app console's log list.
#include <string>

struct LogData {
    // The time of day it was written, "HH:mm:ss".
    std::string time;
    // "Fatal", "Warning" or "Error".
    std::string type;
    std::string message;
    std::string stackTrace;
};
