#pragma once
// The placement of an engine-UI element: a transform whose rectangle follows its parent's rectangle.
//
// The anchors (anchorMin, anchorMax: fractions of the parent's rect) mark a region of the parent; the element's
// size is that region's size plus sizeDelta, and its pivot (a fraction of its own rect) sits at the point of the
// region that the pivot names, moved by anchoredPosition. Equal anchors keep the size at sizeDelta; anchors at 0
// and 1 stretch with the parent. A parent without a rect counts as a rect of no size at its origin.
//
// The local x and y of the transform are kept in step with these values whenever the rect is asked for (the
// parent's first), so the world corners and every world point below follow the transforms above. A move of the
// local position from outside (a tween, SetLocalPosition) shifts anchoredPosition by as much.
//
// An object takes a rect transform in place of its plain one at its creation (CreateObject) or from a template
// node with "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"} (each [x, y]).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace canvas {

class CanvasGroup;
class Graphic;

// A rectangle by its lower left corner and its size, y upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    engine::Vector2 min() const { return {x, y}; }
    engine::Vector2 size() const { return {width, height}; }
    engine::Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included.
    bool Contains(engine::Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public engine::Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // A new object with a rect transform, under `parent` (null: a root).
    static engine::GameObject* CreateObject(const std::string& name, engine::GameObject* parent = nullptr);
    // The object's rect transform; null when it has a plain one.
    static RectTransform* Of(const engine::GameObject* go);

    engine::Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(engine::Vector2 value);
    engine::Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(engine::Vector2 value);
    engine::Vector2 pivot() const { return pivot_; }
    void SetPivot(engine::Vector2 value);
    engine::Vector2 anchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 value);
    engine::Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(engine::Vector2 value);
    // Makes the rect `size` long on the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in the object's own space, relative to the pivot.
    Rect rect() const;
    // The parent's rect the anchors refer to.
    Rect parentRect() const;
    // The corners in the object's own space and in the world: lower left, upper left, upper right, lower right.
    void GetLocalCorners(engine::Vector3 corners[4]) const;
    void GetWorldCorners(engine::Vector3 corners[4]) const;
    // Brings the local x and y of this transform and of every rect transform above it in step.
    void Layout();

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The template reader of "rect": the fields as authored, placed when the copy is first laid out.
    static void Read(RectTransform& rt, const nlohmann::json& value);

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    friend class ScrollRect;
    friend class GraphicCaster;

    // Places this transform in a parent of the given rect; returns its own rect.
    Rect PlaceIn(const Rect& parent);

    engine::Vector2 anchorMin_{0.5f, 0.5f};
    engine::Vector2 anchorMax_{0.5f, 0.5f};
    engine::Vector2 pivot_{0.5f, 0.5f};
    engine::Vector2 anchoredPosition_;
    engine::Vector2 sizeDelta_{100, 100};
    // The local x and y last written, to tell a move from outside.
    engine::Vector2 placed_;

    // What the canvas layer's hit test reads on this object, kept by those components (not copied).
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    int clips_ = 0;
};

}  // namespace canvas
