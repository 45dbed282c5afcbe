#pragma once
// Renderers: the components that would draw an object. The headless engine draws nothing; it keeps what
// decides the drawing order (sorting layer, then sorting order) and, for a sprite renderer, the picture.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;

    Renderer() = default;
    Renderer(const Renderer&) = default;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
};

}  // namespace engine
