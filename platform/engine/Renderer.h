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

// In a template: {"type": "SpriteRenderer", "fields": {"sprite": resource path, "sortingOrder"?,
// "sortingLayerName"?}}; the sprite is loaded from the running engine's resources.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
};

struct ObjectTemplate;

// The sprite of the sprite renderer on the template's root, read without building a copy; null when the root has
// no sprite renderer or its sprite is missing.
std::shared_ptr<const Sprite> TemplateSprite(const ObjectTemplate& original);

}  // namespace engine
