/*
 * Turns keys into texts by trying the chosen table, then the English one, then the key itself, and
 * puts the result on text elements. Both Translate overloads go through GetTranslate, so before
 * any table is loaded they show keys.
 */
#include "server/translator/TranslatorTools.h"

#include "framework/log/LogUtil.h"
#include "server/translator/Translator.h"

namespace {

const std::string* Find(const Translator::Table* table, const std::string& key) {
    if (!table)
        return nullptr;
    const auto it = table->find(key);
    // Null means not found; a text that is present but empty counts as found and ends the search.
    return it == table->end() ? nullptr : &it->second;
}

}  // namespace

const std::string& TranslatorTools::GetTranslate(const std::string& Key) {
    if (const std::string* text = Find(Translator::CurrentStrings, Key))
        return *text;
    if (const std::string* text = Find(Translator::EnStrings, Key))
        return *text;
    return Key;
}

canvas::TextMesh* TranslatorTools::Translate(canvas::TextMesh* Value, const std::string& Key) {
    if (!Value) {
        LogUtil::LogError("[TranslatorTools]Translate: no text mesh for " + Key);
        return Value;
    }
    Value->SetText(GetTranslate(Key));
    // The tables outlive the component, so the text is set even when there is no translator to
    // supply a font.
    if (Translator* translator = Translator::Instance.Get(); translator && translator->TranslateFont)
        Value->SetFont(translator->TranslateFont);
    return Value;
}

canvas::Text* TranslatorTools::Translate(canvas::Text* Value, const std::string& Key) {
    if (!Value) {
        LogUtil::LogError("[TranslatorTools]Translate: no text for " + Key);
        return Value;
    }
    Value->SetText(GetTranslate(Key));
    return Value;
}
