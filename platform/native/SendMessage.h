#pragma once
// The Android side's road back into the program: a message by name, with one text, to the engine object of
// that name. The message waits for the main thread's next executor turn and is then delivered to the object's
// components (engine::SendMessage). An object that is missing then gets an error line
// ("SendMessage: object <name> not found!"), as does a message with no receiver. Any thread; without a
// running engine the message is dropped with an error line.
#include <string>

namespace native {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& value);

}  // namespace native
