#pragma once
// The engine-UI text elements of the canvases: a plain text element (Text) and a text mesh (TextMesh), which
// also carries the font it is drawn with. Each is a component of the object that shows it; the text is UTF-8.
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"

namespace canvas {

class Text : public engine::Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);

private:
    std::string text_;
};

class TextMesh : public engine::Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // Null: the canvas's default font.
    const std::shared_ptr<const engine::Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<const engine::Font> value);

private:
    std::string text_;
    std::shared_ptr<const engine::Font> font_;
};

}  // namespace canvas
