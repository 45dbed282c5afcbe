#pragma once
// A picture made from downloaded bytes: the encoded file as it came (PNG or JPEG) and its size read from the
// file's header. Decoding the pixels is the renderer's business. A sprite can be cut from it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Vector.h"

namespace engine {

class Texture2D {
public:
    Texture2D(int32_t width, int32_t height, std::string bytes)
        : width_(width), height_(height), bytes_(std::move(bytes)) {}

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::string& bytes() const { return bytes_; }

    // Null unless the bytes are a PNG or a JPEG whose header gives a size of at least 1 x 1.
    static std::shared_ptr<Texture2D> FromImageBytes(std::string bytes);

private:
    int32_t width_;
    int32_t height_;
    std::string bytes_;
};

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
