/*
 * The setters take their argument by value and move it into place; nothing is parsed here.
 */
#include "platform/canvas/Text.h"

#include <utility>

namespace canvas {

void Text::SetText(std::string value) {
    text_ = std::move(value);
}

void TextMesh::SetText(std::string value) {
    text_ = std::move(value);
}

void TextMesh::SetFont(std::shared_ptr<const engine::Font> value) {
    font_ = std::move(value);
}

}  // namespace canvas
