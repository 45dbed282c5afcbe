/*
 * Keeps one root in a process-wide state record and builds it when first asked for. Both accessors
 * go through the same check, so a root that was disposed or has lost its camera is replaced at the
 * next request, and a raw pointer from inst() must not be kept across that. Windows are plain
 * children of the root: showing adds them, hiding removes them. Registered fonts sit beside the
 * root in the record and so outlive any one root.
 */
#include "platform/toolkit/GRoot.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/StageEngine.h"

namespace toolkit {
namespace {

struct RootState {
    std::shared_ptr<GRoot> root;
    bool withEngine = false;
    std::map<std::string, std::string> fonts;
};

RootState& State() {
    static RootState s;
    return s;
}

}  // namespace

GRoot::GRoot() {
    opaque_ = false;
    name_ = "GRoot";
}

GRoot* GRoot::inst() {
    return Shared().get();
}

std::shared_ptr<GRoot> GRoot::Shared() {
    RootState& s = State();
    if (!Exists()) {
        // A root whose camera was destroyed is not yet disposed itself, so it is closed here
        // before its replacement takes the slot.
        if (s.root && !s.root->isDisposed())
            s.root->Dispose();
        s.root = std::make_shared<GRoot>();
        // Remembered per root: one made without an engine has no camera, and Exists() must not
        // demand one of it.
        s.withEngine = engine::Engine::Current() != nullptr;
        if (s.withEngine) {
            engine::GameObject* stage = engine::GameObject::Create("Stage");
            engine::DontDestroyOnLoad(stage);
            stage->AddComponent<StageEngine>();
            auto* camera = engine::GameObject::Create("Stage Camera", stage)->AddComponent<engine::Camera>();
            camera->orthographic = true;
            s.root->stage_ = stage;
            s.root->camera_ = camera;
        }
        // Comes after camera_ is set, because the fit also sets the camera's orthographic size.
        s.root->SetContentScaleFactor();
    }
    return s.root;
}

bool GRoot::Exists() {
    const RootState& s = State();
    return s.root && !s.root->isDisposed() && (!s.withEngine || s.root->camera_);
}

// The smaller ratio wins, so the whole design fits. A 1080 by 2400 screen gives min(1.5, 1.875) =
// 1.5, a root of 720 by 1600 units and an orthographic size of 12. Without an engine the design
// size stands in for the screen and the scale is 1.
void GRoot::SetContentScaleFactor(int32_t designWidth, int32_t designHeight) {
    designWidth_ = static_cast<float>(std::max(1, designWidth));
    designHeight_ = static_cast<float>(std::max(1, designHeight));
    const bool screen = engine::Engine::Current() != nullptr;
    const float w = screen ? static_cast<float>(engine::Screen::width()) : designWidth_;
    const float h = screen ? static_cast<float>(engine::Screen::height()) : designHeight_;
    scale_ = std::min(w / designWidth_, h / designHeight_);
    // A screen of zero width or height would otherwise cause a division by zero below.
    if (scale_ <= 0)
        scale_ = 1;
    SetSize(w / scale_, h / scale_);
    if (engine::Camera* c = camera_.Get())
        c->orthographicSize = h / 2 / 100;
}

engine::Vector2 GRoot::ScreenToRoot(engine::Vector2 screen) const {
    return {screen.x / scale_, screen.y / scale_};
}

engine::Vector2 GRoot::RootToScreen(engine::Vector2 root) const {
    return {root.x * scale_, root.y * scale_};
}

// The window must already be owned by a shared_ptr, since lock() yields null otherwise.
void GRoot::ShowWindow(Window* window) {
    if (!window || window->isDisposed())
        return;
    AddChild(window->weak_from_this().lock());
}

void GRoot::HideWindow(Window* window) {
    if (window && window->parent() == this)
        RemoveChild(window, false);
}

void GRoot::PlayOneShotSound(const std::string& url, float volumeScale) {
    if (!url.empty())
        played_.emplace_back(url, volumeScale * soundVolume);
}

void GRoot::Dispose() {
    if (disposed_)
        return;
    // Destroying the stage takes its child camera with it; the camera's object is destroyed
    // directly only when the stage reference is empty.
    if (engine::GameObject* stage = stage_.Get())
        engine::Destroy(stage);
    else if (engine::Camera* c = camera_.Get())
        engine::Destroy(c->gameObject());
    GComponent::Dispose();
}

void UIConfig::Reset() {
    defaultFont.clear();
    outlineEnabled = false;
    thaiEnabled = false;
    buttonSound.clear();
    buttonSoundVolumeScale = 1;
}

void FontManager::RegisterFont(const std::string& name, const std::string& family) {
    State().fonts[name] = family;
}

bool FontManager::HasFont(const std::string& name) {
    return State().fonts.count(name) != 0;
}

std::string FontManager::GetFont(const std::string& name) {
    const auto& fonts = State().fonts;
    const auto it = fonts.find(name);
    return it == fonts.end() ? name : it->second;
}

void FontManager::Clear() {
    State().fonts.clear();
}

// The old pane leaves before the new one enters; passing null just empties the window and keeps
// its size.
void Window::SetContentPane(const std::shared_ptr<GComponent>& pane) {
    if (contentPane_ && contentPane_ != pane)
        RemoveChild(contentPane_.get(), false);
    contentPane_ = pane;
    if (pane) {
        SetSize(pane->width(), pane->height());
        AddChild(pane);
    }
}

void Window::Show() {
    GRoot::inst()->ShowWindow(this);
}

void Window::Hide() {
    if (parent())
        parent()->RemoveChild(this, false);
}

bool Window::isShowing() const {
    return parent() != nullptr;
}

}  // namespace toolkit
