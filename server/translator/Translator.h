#pragma once
// The translation tables of the reward pages' texts. The component, set up with the language data (a JSON
// array of objects, each with "Key" and one text per language code) and an optional font for text meshes,
// builds one table per language when it starts and chooses the table of the device's language: the
// language-country code first ("pt_BR"), then the language ("pt"), else English, which then also serves as
// the fallback. Until then every lookup gives its key back.
//
// The tables are static so that every text reads them without finding the component. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"

class Translator : public engine::Behaviour {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static inline const std::string LANG_en = "en";

    // The component that last started; null before that and once it is destroyed.
    static inline engine::Ref<Translator> Instance;
    // Language code -> key -> text.
    static inline std::unordered_map<std::string, Table> DictionariesCore;
    // The chosen table, and the English one when the device's language has none; null until chosen.
    static inline const Table* CurrentStrings = nullptr;
    static inline const Table* EnStrings = nullptr;
    static inline std::string CurrentLanguage;
    static inline std::string CurrentLanguageCountry;

    // The language data ("Data/Translator/LangData") and the font put on text meshes (null: theirs stays).
    std::shared_ptr<const engine::TextAsset> LangData;
    std::shared_ptr<const engine::Font> TranslateFont;

    // Instance := this component, then Launch.
    void Start() override;
    void OnDestroy() override;

    // Empty tables, the device's language, the tables of LangData, the choice.
    void Launch();
    // Reads the device's default locale; the language stays AppConst::DefaultLanguage when there is none.
    // Failures of the Android side reach the caller.
    static void InitLangCode();
    // Builds the tables from `LangData`. A document that is not an array leaves them empty; an entry that is not
    // an object with a text "Key", and a text that is not a string, are skipped with an error naming their place.
    void InitLangDict();
    static void InitLangDict(const std::string& langData);
    static void ChooseLang();
    // Makes the table of `language` the current one; false when there is none.
    static bool SetLanguage(const std::string& language);
    static std::vector<std::string> GetStr(const std::string& _str);

    // Puts every static back as before the first start (no tables, nothing chosen, no instance).
    static void Reset();
};
