#pragma once
#include <string>

class TextUtil {
public:
    // True when the text holds any character other than the digits 0 to 9 and the letters a to z in either
    // case; false for a text of only those, and for the empty text.
    static bool IsIllegalText(const std::string& text);
};
