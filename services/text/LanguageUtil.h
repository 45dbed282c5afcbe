#pragma once
// The choice of the UI language from the device's language among the languages the UI supports.
#include <optional>
#include <string>
#include <vector>

class LanguageUtil {
public:
    // Tries the device language, then its first two "_" parts when it has more, then the device's language
    // code, then the default language; falls back to the default language itself.
    static std::string GetCurrLanguage(const std::vector<std::string>& supportLanguages);
    // The list entry for `language` (with "-" read as "_"), or for "@" + it; none when neither is listed.
    static std::optional<std::string> GetLanguage(const std::string& language,
                                                  const std::vector<std::string>& supportLanguages);

private:
    // The language name the installed channel reports ("en_US", "zh-CN").
    static std::string DeviceLanguage();
    // The channel's language code: the device language with "-" read as "_", cut before its first "_".
    static std::string DeviceLanguageCode();
};
