#pragma once
// Translation of the reward pages' texts. Until the language tables are loaded into the program this gives
// every key back as it stands, which is also the fallback for a key without a translation.
#include <string>

class TranslatorTools {
public:
    static std::string GetTranslate(const std::string& key) { return key; }
};
