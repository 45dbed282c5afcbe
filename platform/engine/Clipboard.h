#pragma once
// The system clipboard: one text shared by the whole process. Any thread.
#include <string>

namespace engine {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

}  // namespace engine
