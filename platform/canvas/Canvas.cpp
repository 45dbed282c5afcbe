/*
 * Sizes and places root canvases for the current screen and answers questions that depend on the
 * objects above: which canvas is outermost, the combined alpha, whether input is allowed. Enabled
 * roots are kept in one shared list, filled in OnEnable and emptied in OnDisable. Groups and masks
 * leave a mark on their object's RectTransform in Awake and take it back in OnDestroy.
 */
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/GraphicCaster.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace canvas {

namespace {

std::vector<Canvas*>& Roots() {
    // Built on first use, so the list does not depend on the order in which static objects are
    // initialised.
    static std::vector<Canvas*> list;
    return list;
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180;

}  // namespace

const std::vector<Canvas*>& Canvas::RootCanvases() {
    return Roots();
}

bool Canvas::isRootCanvas() const {
    for (const engine::GameObject* go = gameObject()->parent(); go; go = go->parent()) {
        if (go->GetComponent<Canvas>())
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const engine::GameObject* go = gameObject()->parent(); go; go = go->parent()) {
        // The walk goes on to the top, so the last canvas found, the outermost, wins.
        if (Canvas* above = go->GetComponent<Canvas>())
            root = above;
    }
    return root;
}

engine::Camera* Canvas::drawingCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactor() : 1;
}

void Canvas::DriveRect() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt || !isRootCanvas())
        return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float scale = scaleFactor();
    rt->anchorMin_ = rt->anchorMax_ = engine::Vector2::zero();
    rt->pivot_ = {0.5f, 0.5f};
    // With reference 720 by 1280, a 1440 by 2560 screen has scale 2, which gives a rect of 720 by
    // 1280 page units centred at pixel (720, 1280).
    rt->sizeDelta_ = {width / scale, height / scale};
    engine::Vector3 position{width / 2, height / 2, 0};
    engine::Quaternion rotation;
    float unit = scale;
    if (const engine::Camera* camera = drawingCamera()) {
        const engine::Transform* eye = camera->transform();
        position = eye->position() + eye->forward() * planeDistance;
        rotation = eye->rotation();
        // The world height visible at planeDistance. A perspective camera with a field of view of
        // 60 and distance 100 gives 2 * 100 * tan(30 degrees), about 115.5.
        const float viewHeight = camera->orthographic
                                     ? 2 * camera->orthographicSize
                                     : 2 * planeDistance * std::tan(camera->fieldOfView * kDegreesToRadians / 2);
        // World units per page unit: the view height is spread over the screen's pixels, then
        // multiplied by the pixels per page unit.
        unit = scale * viewHeight / std::max(1.0f, height);
    }
    rt->SetPosition(position);
    rt->SetRotation(rotation);
    // Dividing by the parent's world scale cancels it, so the canvas ends up at `unit` in the
    // world. An axis the parent has scaled to 0 gets 0 instead of a division by zero.
    const engine::Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : engine::Vector3::one();
    rt->SetLocalScale({parentScale.x != 0 ? unit / parentScale.x : 0, parentScale.y != 0 ? unit / parentScale.y : 0,
                       parentScale.z != 0 ? unit / parentScale.z : 0});
    rt->PlaceIn(rt->parentRect());
}

void Canvas::Awake() {
    GraphicCaster::Install();
}

void Canvas::OnEnable() {
    if (isRootCanvas())
        Roots().push_back(this);
    DriveRect();
}

void Canvas::OnDisable() {
    auto& list = Roots();
    // Removes without asking whether this is a root, so a canvas that was moved under another one
    // while listed is still taken out.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float CanvasScaler::scaleFactor() const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The smaller ratio keeps the whole reference page on the screen: 1080 by 2400 against 720 by
    // 1280 gives min(1.5, 1.875) = 1.5.
    const float scale =
        std::min(width / std::max(1.0f, referenceResolution.x), height / std::max(1.0f, referenceResolution.y));
    // DriveRect divides by this value, so a screen of zero size must not yield 0.
    return scale > 0 ? scale : 1;
}

void CanvasGroup::Awake() {
    // With several groups on one object the first to awake is recorded, and OnDestroy clears the
    // record only for that one.
    if (RectTransform* rt = RectTransform::Of(gameObject()); rt && !rt->group_)
        rt->group_ = this;
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rt = RectTransform::Of(gameObject()); rt && rt->group_ == this)
        rt->group_ = nullptr;
}

float CanvasGroup::GroupAlpha(const engine::GameObject* go) {
    float alpha = 1;
    for (; go; go = go->parent()) {
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            // Nested groups multiply: 0.5 under 0.5 gives 0.25. Disabled groups count as absent.
            if (group->isActiveAndEnabled())
                alpha *= group->alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject* go) {
    for (; go; go = go->parent()) {
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled() && !group->interactable)
                return false;
        }
    }
    return true;
}

void RectMask2D::Awake() {
    if (RectTransform* rt = RectTransform::Of(gameObject()))
        ++rt->clips_;
}

void RectMask2D::OnDestroy() {
    if (RectTransform* rt = RectTransform::Of(gameObject()))
        --rt->clips_;
}

}  // namespace canvas
