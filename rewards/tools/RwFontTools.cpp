/*
 * Keeps one shared font for page texts; a null argument leaves the stored font unchanged.
 */
#include "rewards/tools/RwFontTools.h"

#include <utility>

void RwFontTools::InitRwFont(std::shared_ptr<const engine::Font> font) {
    if (font)
        RwTMPFont = std::move(font);
}

void RwFontTools::SetRwFont(canvas::TextMesh* text) {
    if (text && RwTMPFont)
        text->SetFont(RwTMPFont);
}
