#pragma once
// Renderers: the components that would draw an object. The headless engine draws nothing; it keeps what
// decides the drawing order (sorting layer, then sorting order), the material with its values and the property
// overrides, and, for a sprite renderer, the picture and its world bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace engine {

// Per-renderer overrides of material values, by shader property id; a renderer keeps a copy of the block it is
// given.
class MaterialPropertyBlock {
public:
    void SetColor(int32_t nameId, Color value) { colors_[nameId] = value; }
    void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(int32_t nameId, float value) { floats_[nameId] = value; }
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // The value set under the property; black (0, 0, 0, 0) or 0 when none was set.
    Color GetColor(int32_t nameId) const;
    float GetFloat(int32_t nameId) const;
    bool HasColor(int32_t nameId) const { return colors_.contains(nameId); }
    bool HasFloat(int32_t nameId) const { return floats_.contains(nameId); }
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
    }

private:
    std::unordered_map<int32_t, Color> colors_;
    std::unordered_map<int32_t, float> floats_;
};

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
};

class Renderer : public Component {
public:
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;
    // The material as loaded, shared with every renderer that uses it; may be null.
    std::shared_ptr<const Material> sharedMaterial;

    Renderer() = default;
    Renderer(const Renderer&) = default;

    // This renderer's own material, made on first use as a copy of the shared one (or a default material when
    // there is none); changes to it reach this renderer only.
    Material* material();

    // Replaces the renderer's overrides with a copy of the block; GetPropertyBlock copies them back out.
    void SetPropertyBlock(const MaterialPropertyBlock& properties) { propertyBlock_ = properties; }
    void GetPropertyBlock(MaterialPropertyBlock& properties) const { properties = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

private:
    std::shared_ptr<Material> material_;
    MaterialPropertyBlock propertyBlock_;
};

// Draws a mesh (none is drawn here); primitives carry one.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

// The mesh a mesh renderer would draw, by name ("Cube", "Sphere" and the other primitives).
class MeshFilter : public Component {
public:
    std::string meshName;

    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;
};

// In a template: {"type": "SpriteRenderer", "fields": {"sprite": resource path, "sortingOrder"?,
// "sortingLayerName"?}}; the sprite is loaded from the running engine's resources.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    // The world box around the sprite: its size in world units centred on the object, turned and scaled with it
    // (flat in z). Without a sprite, an empty box at the object's position.
    Bounds bounds() const;
};

struct ObjectTemplate;

// The sprite of the sprite renderer on the template's root, read without building a copy; null when the root has
// no sprite renderer or its sprite is missing.
std::shared_ptr<const Sprite> TemplateSprite(const ObjectTemplate& original);

}  // namespace engine
