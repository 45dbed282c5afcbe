#pragma once
// Sprites cut from a texture made from downloaded bytes (`Texture2D::FromImageBytes`, in Asset.h: the encoded
// file as it came and its size read from the file's header).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector.h"

namespace engine {

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A sprite cut from a texture: the rectangle in pixels, the pivot as a fraction of it.
class TextureSprite : public Sprite {
public:
    TextureSprite(std::string name, std::shared_ptr<Texture2D> texture, SpriteRect rect, Vector2 pivot,
                  float pixelsPerUnit)
        : Sprite(std::move(name), static_cast<int32_t>(rect.width), static_cast<int32_t>(rect.height), pixelsPerUnit,
                 std::string()),
          texture_(std::move(texture)),
          rect_(rect),
          pivot_(pivot) {}

    // The whole of `texture` is `Create(texture, {0, 0, width, height}, {0.5, 0.5}, 100)`.
    static std::shared_ptr<TextureSprite> Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, Vector2 pivot,
                                                 float pixelsPerUnit);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }

private:
    std::shared_ptr<Texture2D> texture_;
    SpriteRect rect_;
    Vector2 pivot_;
};

}  // namespace engine
