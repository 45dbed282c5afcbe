#pragma once
// Position operations between a UI object's parent space, the UI root space and the game camera's world space
// (y grows downwards in both UI spaces), measuring and clamping of UI objects, and holders that carry engine
// objects into the UI on a chosen layer. Results are 3D vectors whose z is 0.
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/toolkit/GKinds.h"
#include "ui/window/UILayerType.h"

class FguiExtension {
public:
    static engine::Vector3 ToUIPos(const toolkit::GObject* obj, engine::Vector2 pos);
    static engine::Vector3 GetUIPos(const toolkit::GObject* obj);
    static engine::Vector3 FromUIPos(const toolkit::GObject* obj, engine::Vector2 uiPos);
    static void SetUIPos(toolkit::GObject* obj, engine::Vector2 uiPos);
    static engine::Vector3 ToWorldPos(const toolkit::GObject* obj, engine::Vector2 pos);
    static engine::Vector3 GetWorldPos(const toolkit::GObject* obj);
    static engine::Vector3 FromWorldPos(const toolkit::GObject* obj, engine::Vector3 worldPos);
    static void SetWorldPos(toolkit::GObject* obj, engine::Vector3 worldPos);
    static engine::Vector3 GetUIPos(const engine::Transform* transform);
    static void SetUIPos(engine::Transform* transform, engine::Vector2 uiPos);

    // The pivot when the object uses it as anchor, else (0, 0).
    static engine::Vector2 GetAnchor(const toolkit::GObject* obj);
    // The object's rectangle in root space: x and y of its low (top-left) corner, width and height.
    static engine::Rect GetRect(const toolkit::GObject* obj);
    // Moves the object so that its rectangle lies within the container's. Both corrections of an axis are
    // measured on the rectangle before moving, so an object wider than its container gets both.
    static void ClampPos(toolkit::GObject* obj, const toolkit::GObject* container);

    // Scales the object up by 100 (one world unit is 100 UI units) and wraps it for showing inside the UI.
    static std::shared_ptr<toolkit::GoWrapper> WrapSelf(engine::GameObject* go);
    // A graph on `layer`, pivot (0.5, 0.5) as anchor, showing `go` where it stood in the world.
    static std::shared_ptr<toolkit::GGraph> CreateHolder(engine::GameObject* go, UILayerType layer);
    // Takes the wrapped object back out (keeping the 100-fold scale) and disposes the holder; none when the
    // holder wraps nothing.
    static engine::GameObject* Unwrap(const std::shared_ptr<toolkit::GGraph>& holder);
};
