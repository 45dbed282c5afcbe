#pragma once
// The packaged resources the store hands out: text assets, sprites, audio clips and template descriptions.
// Each is immutable once loaded and shared by everyone who loaded it; its name is the file name without extension.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

enum class AssetKind : int32_t { Text = 0, Template = 1, Sprite = 2, AudioClip = 3 };

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    virtual AssetKind Kind() const = 0;

private:
    std::string name_;
};

// A text resource (.txt, .json, .bytes, .xml); `bytes` and `text` are the same file contents.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string contents) : Asset(std::move(name)), contents_(std::move(contents)) {}
    AssetKind Kind() const override { return AssetKind::Text; }
    const std::string& text() const { return contents_; }
    const std::string& bytes() const { return contents_; }

private:
    std::string contents_;
};

// The authored description of a template object tree, read from "<path>.prefab.json"; the engine's template
// builder turns it into objects.
class TemplateAsset : public Asset {
public:
    TemplateAsset(std::string name, nlohmann::json description)
        : Asset(std::move(name)), description_(std::move(description)) {}
    AssetKind Kind() const override { return AssetKind::Template; }
    const nlohmann::json& Description() const { return description_; }

private:
    nlohmann::json description_;
};

// A picture by name with its size in pixels; the pixels themselves are the renderer's business.
class Sprite : public Asset {
public:
    Sprite(std::string name, int32_t width, int32_t height, float pixelsPerUnit, std::string texturePath)
        : Asset(std::move(name)),
          width_(width),
          height_(height),
          pixelsPerUnit_(pixelsPerUnit),
          texturePath_(std::move(texturePath)) {}
    AssetKind Kind() const override { return AssetKind::Sprite; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    float BoundsWidth() const { return static_cast<float>(width_) / pixelsPerUnit_; }
    float BoundsHeight() const { return static_cast<float>(height_) / pixelsPerUnit_; }
    // The image file, empty when the sprite is described by its sidecar alone.
    const std::string& texturePath() const { return texturePath_; }

private:
    int32_t width_;
    int32_t height_;
    float pixelsPerUnit_;
    std::string texturePath_;
};

// A sound by name with its length; playback is recorded, not heard.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, float length, int32_t frequency, int32_t channels, std::string filePath)
        : Asset(std::move(name)),
          length_(length),
          frequency_(frequency),
          channels_(channels),
          filePath_(std::move(filePath)) {}
    AssetKind Kind() const override { return AssetKind::AudioClip; }
    float length() const { return length_; }
    int32_t frequency() const { return frequency_; }
    int32_t channels() const { return channels_; }
    int32_t samples() const { return static_cast<int32_t>(length_ * static_cast<float>(frequency_)); }
    const std::string& filePath() const { return filePath_; }

private:
    float length_;
    int32_t frequency_;
    int32_t channels_;
    std::string filePath_;
};

}  // namespace engine
