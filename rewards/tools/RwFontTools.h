#pragma once
// The reward layer's page font: none until InitRwFont stores one (no code does), so pages keep their template
// font.
#include <memory>

#include "platform/canvas/Text.h"
#include "platform/engine/Asset.h"

class RwFontTools {
public:
    static inline std::shared_ptr<const engine::Font> RwTMPFont;

    // Stores the font when one is given.
    static void InitRwFont(std::shared_ptr<const engine::Font> font);
    // Puts the stored font on the text mesh; nothing without a stored font or a text.
    static void SetRwFont(canvas::TextMesh* text);
};
