/*
 * Picks a UI language by trying names from the most to the least specific against the supported
 * list. Each candidate goes through GetLanguage, which reads "-" as "_" and hands back the list's
 * own spelling; the first hit ends the search. The names come from the installed channel or,
 * without one, from a setting.
 */
#include "services/text/LanguageUtil.h"

#include <algorithm>

#include "framework/settings/Settings.h"
#include "channel/Channel.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"

namespace {

std::string DashesToUnderscores(std::string text) {
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string LanguageUtil::GetCurrLanguage(const std::vector<std::string>& supportLanguages) {
    const std::string device = DeviceLanguage();
    if (auto found = GetLanguage(device, supportLanguages))
        return *found;

    const size_t first = device.find('_');
    // With "zh_Hans_CN", `first` is 2 and `second` is 7, so "zh_Hans" is tried next. A name with
    // fewer than two "_" skips this step.
    const size_t second = first == std::string::npos ? std::string::npos : device.find('_', first + 1);
    if (second != std::string::npos) {
        if (auto found = GetLanguage(device.substr(0, second), supportLanguages))
            return *found;
    }
    if (auto found = GetLanguage(DeviceLanguageCode(), supportLanguages))
        return *found;
    // Going through GetLanguage lets a default listed with "@" come back in its marked form.
    if (auto found = GetLanguage(AppConst::DefaultLanguage, supportLanguages))
        return *found;
    // Here the result is not in `supportLanguages`, for instance when that list is empty.
    return AppConst::DefaultLanguage;
}

std::optional<std::string> LanguageUtil::GetLanguage(const std::string& language,
                                                     const std::vector<std::string>& supportLanguages) {
    const std::string candidate = DashesToUnderscores(language);
    if (Contains(supportLanguages, candidate)) {
        LogUtil::LogFormat("[LanguageUtil]GetLanguage Success: {0}", candidate);
        return candidate;
    }
    // The mark stays on the returned text, so callers must expect "@en" as well as "en".
    const std::string marked = "@" + candidate;
    if (Contains(supportLanguages, marked)) {
        LogUtil::LogFormat("[LanguageUtil]GetLanguage Success: {0}", marked);
        return marked;
    }
    LogUtil::LogFormat("[LanguageUtil]GetLanguage Failed: {0}", candidate);
    return std::nullopt;
}

// The installed channel reports the device's language; before a channel is installed (tools, tests), the
// "DeviceLanguage" setting stands in for it.
std::string LanguageUtil::DeviceLanguage() {
    if (Channel::Current)
        return Channel::Current->lang();
    return Settings::Current().Get("DeviceLanguage");
}

std::string LanguageUtil::DeviceLanguageCode() {
    if (Channel::Current)
        return Channel::Current->langCode();
    const std::string language = DashesToUnderscores(DeviceLanguage());
    // Without a "_", find gives npos and substr keeps the whole text: "zh-CN" becomes "zh", while
    // "en" stays "en".
    return language.substr(0, language.find('_'));
}
