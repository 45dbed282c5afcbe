#pragma once
// Lookups of the reward pages' texts in the translation tables, and their placing on text elements.
#include <string>

#include "platform/canvas/Text.h"

class TranslatorTools {
public:
    // The text of Key in the chosen table, else in the English fallback table, else Key itself. A present key
    // costs no allocation; the reference lives as long as the tables, or, for a missing key, as Key.
    static const std::string& GetTranslate(const std::string& Key);
    // A temporary key is answered with a copy, so that a missing key never hands back a dangling reference.
    static std::string GetTranslate(std::string&& Key) { return GetTranslate(static_cast<const std::string&>(Key)); }

    // Sets the text of Key on the text mesh and, when the translator has one, its font; returns Value. A null
    // Value is logged and returned.
    static canvas::TextMesh* Translate(canvas::TextMesh* Value, const std::string& Key);
    // Sets the text of Key on the plain text element; returns Value.
    static canvas::Text* Translate(canvas::Text* Value, const std::string& Key);
};
