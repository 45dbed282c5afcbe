#pragma once
// The engine-UI text elements of the canvases: a plain text element (Text) and a text mesh (TextMesh), which
// also carries the font it is drawn with. Both are graphics of the object that shows them: the text is UTF-8,
// kept as written (rich-text tags such as "<color=#ff0000>5</color>" included), with its font size and its
// alignment within the rect.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/engine/Asset.h"

namespace canvas {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;

private:
    std::string text_;
};

class TextMesh : public Graphic {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // Null: the canvas's default font.
    const std::shared_ptr<const engine::Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<const engine::Font> value);

    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

private:
    std::string text_;
    std::shared_ptr<const engine::Font> font_;
};

}  // namespace canvas
