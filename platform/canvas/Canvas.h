#pragma once
// Canvases: the roots of engine-UI trees.
//
// A root canvas (a Canvas with no canvas above it, on an object with a rect transform) sizes and places its own
// rect: over the whole screen (ScreenSpaceOverlay, where one world unit is one screen pixel, y upwards from the
// lower left corner) or, with a `worldCamera` in ScreenSpaceCamera mode, filling that camera's view at
// `planeDistance` in front of it. Its size in page units is the screen size over the scale factor of the
// CanvasScaler on its object (1 without one), so with the toolkit's content scale, min(width / 720,
// height / 1280), one page unit is one toolkit design unit. `sortingOrder` ranks canvases that overlap.
//
// CanvasGroup: `alpha` multiplies the graphics below, `interactable` off makes the widgets below ignore input,
// `blocksRaycasts` off lets every pointer through the graphics below. RectMask2D clips the hits of everything
// below to its own rect (a scroll view's viewport is one).
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace canvas {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public engine::Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    engine::Ref<engine::Camera> worldCamera;
    int32_t sortingOrder = 0;
    float planeDistance = 100;

    // Every active and enabled root canvas, in the order they were enabled.
    static const std::vector<Canvas*>& RootCanvases();

    bool isRootCanvas() const;
    // The outermost canvas at or above this one.
    Canvas* rootCanvas() const;
    // The camera that draws it: the world camera in camera mode; null for an overlay (or a camera mode without
    // one, which draws as an overlay).
    engine::Camera* drawingCamera() const;
    float scaleFactor() const;
    // Sizes and places a root canvas's rect for the screen as it is now; nothing for a nested canvas.
    void DriveRect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler : public engine::Behaviour {
public:
    engine::Vector2 referenceResolution{720, 1280};
    // min(screen width / reference width, screen height / reference height).
    float scaleFactor() const;
};

class CanvasGroup : public engine::Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Awake() override;
    void OnDestroy() override;

    // The product of the alphas of the active groups at and above the object.
    static float GroupAlpha(const engine::GameObject* go);
    // False when an active group at or above the object is not interactable.
    static bool AllowsInteraction(const engine::GameObject* go);
};

class RectMask2D : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace canvas
