#pragma once
// The packaged resources the store hands out: text assets, template objects, sprites, audio clips, textures,
// materials, shaders, fonts, video clips, animation controllers and scriptable data objects. Each is immutable
// once loaded and shared by everyone who loaded it; its name is the file name without extension.
//
// A kind may have derived kinds (a Texture2D is a Texture, an AnimatorOverrideController a
// RuntimeAnimatorController); "is of kind K or derived" is IsOfKind(K), or a dynamic_pointer_cast to the class.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Color.h"

namespace engine {

// Any stands for "whatever asset the path holds" (the first kind found, in the order of the enumeration).
enum class AssetKind : int32_t {
    Text = 0,
    Template = 1,
    Sprite = 2,
    AudioClip = 3,
    Texture = 4,
    Material = 5,
    Shader = 6,
    Font = 7,
    VideoClip = 8,
    AnimatorController = 9,
    ScriptableObject = 10,
    Any = 11,
};

struct ObjectTemplate;

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    virtual AssetKind Kind() const = 0;
    // Whether the asset is of that kind or of one derived from it; every asset is of kind Any.
    bool IsOfKind(AssetKind kind) const { return kind == AssetKind::Any || kind == Kind(); }
    // Set once the asset bundle it came from was unloaded together with its assets: holders should let it go.
    bool IsUnloaded() const { return unloaded_; }
    void MarkUnloaded() const { unloaded_ = true; }

private:
    std::string name_;
    mutable bool unloaded_ = false;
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

// A template object tree, read from "<path>.prefab.json": the authored description and the template built from
// it once, which Instantiate copies into the scene.
class TemplateAsset : public Asset {
public:
    TemplateAsset(std::string name, nlohmann::json description, std::shared_ptr<const ObjectTemplate> built)
        : Asset(std::move(name)), description_(std::move(description)), built_(std::move(built)) {}
    AssetKind Kind() const override { return AssetKind::Template; }
    const nlohmann::json& Description() const { return description_; }
    const std::shared_ptr<const ObjectTemplate>& Template() const { return built_; }

private:
    nlohmann::json description_;
    std::shared_ptr<const ObjectTemplate> built_;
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

// A picture for materials and UI; `<path>.texture.json` ({"width", "height", "kind"?: "Texture2D" or
// "RenderTexture"}) or `<path>.png` (a Texture2D, size from the header).
class Texture : public Asset {
public:
    Texture(std::string name, int32_t width, int32_t height) : Asset(std::move(name)), width_(width), height_(height) {}
    AssetKind Kind() const override { return AssetKind::Texture; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
};

// A Texture2D may also hold an encoded picture (PNG or JPEG) as it came, e.g. from a download; decoding the
// pixels is the renderer's business.
class Texture2D : public Texture {
public:
    using Texture::Texture;
    Texture2D(int32_t width, int32_t height, std::string bytes)
        : Texture(std::string(), width, height), bytes_(std::move(bytes)) {}

    // The encoded file, empty for a texture read from the assets.
    const std::string& bytes() const { return bytes_; }

    // Null unless the bytes are a PNG or a JPEG whose header gives a size of at least 1 x 1.
    static std::shared_ptr<Texture2D> FromImageBytes(std::string bytes);

private:
    std::string bytes_;
};

class RenderTexture : public Texture {
public:
    using Texture::Texture;
};

// A shader by its shader name (`<path>.shader.json`: {"name"?}; the name defaults to the file name).
class Shader : public Asset {
public:
    Shader(std::string name, std::string shaderName) : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}
    AssetKind Kind() const override { return AssetKind::Shader; }
    const std::string& shaderName() const { return shaderName_; }

    // The process-wide id of a shader property name: the same name always gives the same id, and different
    // names different ids. Any thread may ask.
    static int32_t PropertyToID(const std::string& name);

private:
    std::string shaderName_;
};

// A material: the resource path of its shader, maybe empty (`<path>.mat.json`: {"shader"?}). A loaded material
// is shared and never changed; a renderer's own material (Renderer::material()) is a copy that keeps the values
// set on it: the render queue and colours and floats by shader property (name or id).
class Material : public Asset {
public:
    // The geometry queue, where a material without a queue of its own draws.
    static constexpr int32_t DefaultRenderQueue = 2000;

    Material(std::string name, std::string shaderPath) : Asset(std::move(name)), shaderPath_(std::move(shaderPath)) {}
    Material(const Material&) = default;
    AssetKind Kind() const override { return AssetKind::Material; }
    const std::string& shaderPath() const { return shaderPath_; }

    int32_t renderQueue = DefaultRenderQueue;

    void SetColor(int32_t nameId, Color value) { colors_[nameId] = value; }
    void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    // The colour set under the property; black (0, 0, 0, 0) when none was set.
    Color GetColor(int32_t nameId) const;
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    bool HasColor(const std::string& name) const { return colors_.contains(Shader::PropertyToID(name)); }

    void SetFloat(int32_t nameId, float value) { floats_[nameId] = value; }
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // The float set under the property; 0 when none was set.
    float GetFloat(int32_t nameId) const;
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }

private:
    std::string shaderPath_;
    std::unordered_map<int32_t, Color> colors_;
    std::unordered_map<int32_t, float> floats_;
};

// A font (`<path>.font.json`: {"family"?}, or `<path>.ttf` / `<path>.otf`); the family defaults to the file name.
class Font : public Asset {
public:
    Font(std::string name, std::string family) : Asset(std::move(name)), family_(std::move(family)) {}
    AssetKind Kind() const override { return AssetKind::Font; }
    const std::string& family() const { return family_; }

private:
    std::string family_;
};

// A video by its length in seconds (`<path>.video.json`: {"length"}, or `<path>.mp4` with length 0).
class VideoClip : public Asset {
public:
    VideoClip(std::string name, double length) : Asset(std::move(name)), length_(length) {}
    AssetKind Kind() const override { return AssetKind::VideoClip; }
    double length() const { return length_; }

private:
    double length_;
};

// A clip of an animation controller: its name and length in seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
};

// An animation controller (`<path>.controller.json`: {"override"?: bool, "layers"?: count (1),
// "clips"?: [{"name", "length"}]}); an override controller is one too. Each clip is also a state of that name on
// every layer.
class RuntimeAnimatorController : public Asset {
public:
    explicit RuntimeAnimatorController(std::string name, std::vector<std::shared_ptr<const AnimationClip>> clips = {},
                                       int32_t layerCount = 1)
        : Asset(std::move(name)), clips_(std::move(clips)), layerCount_(layerCount) {}
    AssetKind Kind() const override { return AssetKind::AnimatorController; }
    const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return clips_; }
    int32_t layerCount() const { return layerCount_; }
    // The first clip of that name; null when none.
    std::shared_ptr<const AnimationClip> FindClip(const std::string& clipName) const;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    int32_t layerCount_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    using RuntimeAnimatorController::RuntimeAnimatorController;
};

// A data object (`<path>.asset.json`: {"type"?, "data"?}): its type name (defaults to "ScriptableObject") and data.
class ScriptableObject : public Asset {
public:
    ScriptableObject(std::string name, std::string typeName, nlohmann::json data)
        : Asset(std::move(name)), typeName_(std::move(typeName)), data_(std::move(data)) {}
    AssetKind Kind() const override { return AssetKind::ScriptableObject; }
    const std::string& typeName() const { return typeName_; }
    const nlohmann::json& data() const { return data_; }

private:
    std::string typeName_;
    nlohmann::json data_;
};

}  // namespace engine
