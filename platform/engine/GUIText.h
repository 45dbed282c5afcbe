#pragma once
// A text drawn over everything on the screen (the legacy GUI layer): its text, colour, font size and the pixel
// offset of its lower left corner from the lower left corner of the screen. Nothing is drawn headless; a renderer
// draws what these fields hold.
#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

class GUIText : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    // In pixels; 0 for the font's own size.
    int32_t fontSize = 0;
    Vector2 pixelOffset;
};

}  // namespace engine
