/*
 * Loads the texts of all languages into static tables and picks one. Launch works in a fixed
 * order: the device's codes are read, the tables are built from the JSON, and ChooseLang then
 * matches the codes against the tables. CurrentStrings and EnStrings point into DictionariesCore,
 * so whatever clears the dictionaries must null both pointers too.
 */
#include "server/translator/Translator.h"

#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "platform/native/JavaObject.h"
#include "platform/runtime/Format.h"
#include "services/serialize/Json.h"

void Translator::Start() {
    Instance = this;
    Launch();
}

void Translator::OnDestroy() {
    // A component started later may have replaced this one, and its registration must survive. The
    // tables stay in place, so lookups keep working.
    if (Instance == this)
        Instance = nullptr;
}

void Translator::Launch() {
    CurrentStrings = nullptr;
    EnStrings = nullptr;
    DictionariesCore.clear();
    InitLangCode();
    InitLangDict();
    ChooseLang();
}

void Translator::InitLangCode() {
    CurrentLanguage = AppConst::DefaultLanguage;
    CurrentLanguageCountry = AppConst::DefaultLanguage;
    const native::JavaClass localeClass("java.util.Locale");
    const auto locale = localeClass.CallStatic<native::JavaObject>("getDefault");
    if (locale.IsNull()) {
        LogUtil::Log("lang null");
        return;
    }
    CurrentLanguage = locale.Call<std::string>("getLanguage");
    // "pt" and "BR" give "pt_BR"; without a country the result is "pt_", and the plain language is
    // left to match.
    CurrentLanguageCountry = CurrentLanguage + "_" + locale.Call<std::string>("getCountry");
    LogUtil::Log("lang: " + CurrentLanguageCountry);
}

void Translator::InitLangDict() {
    InitLangDict(LangData ? LangData->text() : std::string());
}

void Translator::InitLangDict(const std::string& langData) {
    CurrentStrings = nullptr;
    EnStrings = nullptr;
    DictionariesCore.clear();
    // With exceptions turned off, malformed text yields a discarded value, which is no array and
    // so takes the error branch below.
    const Json document = Json::parse(langData, nullptr, false);
    if (!document.is_array()) {
        LogUtil::LogError("Translator language data is not a JSON array; every text shows its key");
        return;
    }
    for (size_t position = 0; position < document.size(); ++position) {
        const Json& entry = document[position];
        if (!entry.is_object() || !entry.contains("Key") || !entry.at("Key").is_string()) {
            LogUtil::LogError(runtime::Format("Translator language data entry {0} has no text \"Key\"; skipped",
                                              static_cast<int64_t>(position)));
            continue;
        }
        const std::string& keyText = entry.at("Key").get_ref<const std::string&>();
        for (auto member = entry.begin(); member != entry.end(); ++member) {
            if (member.key() == "Key")
                continue;
            if (!member->is_string()) {
                LogUtil::LogError(runtime::Format("Translator language data entry {0}: {1} is not a text; skipped",
                                                  static_cast<int64_t>(position), member.key()));
                continue;
            }
            // The table is created only once a valid text turns up, so a language without one
            // cannot be chosen.
            Table& table = DictionariesCore[member.key()];
            // try_emplace keeps an existing text, so the branch below overwrites it: of two
            // entries for one key, the later wins.
            auto [slot, added] = table.try_emplace(keyText, member->get<std::string>());
            if (!added) {
                LogUtil::LogWarning(runtime::Format("Translator duplicate key {0}, {1}", keyText, member.key()));
                slot->second = member->get<std::string>();
            }
        }
    }
}

void Translator::ChooseLang() {
    // A code such as "zh_CN_#Hans" has its '#' at 6 and is cut to 5 characters, "zh_CN", losing
    // the underscore as well.
    const size_t hash = CurrentLanguageCountry.find('#');
    if (hash != std::string::npos && hash >= 2)
        CurrentLanguageCountry = CurrentLanguageCountry.substr(0, hash - 1);
    LogUtil::Log(runtime::Format("langCode:{0}, lang:{1}", CurrentLanguage, CurrentLanguageCountry));
    if (SetLanguage(CurrentLanguageCountry) || SetLanguage(CurrentLanguage))
        return;
    // EnStrings stays null when the device's language has a table, so a key missing there shows as
    // itself, not in English.
    if (SetLanguage(LANG_en))
        EnStrings = CurrentStrings;
}

bool Translator::SetLanguage(const std::string& language) {
    const auto it = DictionariesCore.find(language);
    if (it == DictionariesCore.end())
        return false;
    CurrentStrings = &it->second;
    CurrentLanguage = language;
    LogUtil::Log("Translator language is " + language);
    return true;
}

std::vector<std::string> Translator::GetStr(const std::string& _str) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t end = _str.find('_', begin);
        // With no underscore left, the count is oversized and substr clamps it to the rest. "a__b"
        // gives "a", "" and "b".
        parts.push_back(_str.substr(begin, end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

void Translator::Reset() {
    Instance = nullptr;
    CurrentStrings = nullptr;
    EnStrings = nullptr;
    DictionariesCore.clear();
    CurrentLanguage.clear();
    CurrentLanguageCountry.clear();
}
