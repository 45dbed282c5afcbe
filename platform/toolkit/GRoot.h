#pragma once
// The toolkit's root: one full-screen component holding every shown object, made on first request (and again
// once disposed or once its engine is gone). Its space is the design space: the content scale is
// min(screen width / 720, screen height / 1280) and the root measures screen size / scale design units, so a
// 720 by 1280 design fits the screen whole and a taller screen gets more design height. The root's children
// are drawn and hit in sorting order, and in child order among equal orders. A stage camera object comes with
// it. Stage-wide settings (switches, fonts, sounds, input) live in Stage and UIConfig.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/toolkit/GComponent.h"

namespace toolkit {

class Window;

class GRoot : public GComponent {
public:
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;

    static GRoot* inst();
    static std::shared_ptr<GRoot> Shared();
    // True once made and not yet disposed, without making one.
    static bool Exists();

    // Fits the design resolution to the engine screen's current size.
    void SetContentScaleFactor(int32_t designWidth = 720, int32_t designHeight = 1280);
    float contentScaleFactor() const { return scale_; }
    engine::Vector2 ScreenToRoot(engine::Vector2 screen) const;
    engine::Vector2 RootToScreen(engine::Vector2 root) const;
    engine::Camera* stageCamera() const { return camera_.Get(); }
    // The stage's engine object ("Stage", surviving scene loads), holding the stage camera and the stage's input
    // component (StageEngine); its owner may move it. Once the camera is destroyed (with the stage or the engine) the
    // next request makes a new root.
    engine::GameObject* stageObject() const { return stage_.Get(); }

    void ShowWindow(Window* window);
    void HideWindow(Window* window);

    // Sounds asked for by clicks: (url, volume) in order.
    void PlayOneShotSound(const std::string& url, float volumeScale = 1);
    const std::vector<std::pair<std::string, float>>& PlayedSounds() const { return played_; }
    float soundVolume = 1;

    void Dispose() override;
    const char* kindName() const override { return "root"; }

    GRoot();

private:
    float designWidth_ = kDesignWidth, designHeight_ = kDesignHeight;
    float scale_ = 1;
    engine::Ref<engine::GameObject> stage_;
    engine::Ref<engine::Camera> camera_;
    std::vector<std::pair<std::string, float>> played_;
};

// Switches and defaults recorded for the renderer to come.
struct UIConfig {
    static inline std::string defaultFont;
    static inline bool outlineEnabled = false;
    static inline bool thaiEnabled = false;
    static inline std::string buttonSound;  // played by a click on a button without its own sound
    static inline float buttonSoundVolumeScale = 1;
    static void Reset();
};

struct Stage {
    // The stage's input switch, kept by the StageEngine component of "Stage". Off: no toolkit object takes a tap;
    // the tap still goes to the engine as a touch.
    static inline bool touchEnabled = true;
    // True when the last tap was taken by a UI object.
    static inline bool touchOnUI = false;
    static bool isTouchOnUI() { return touchOnUI; }
};

// Fonts by name, as registered.
class FontManager {
public:
    static void RegisterFont(const std::string& name, const std::string& family);
    static bool HasFont(const std::string& name);
    // The registered family; the name itself when none was registered.
    static std::string GetFont(const std::string& name);
    static void Clear();
};

// A window: a component shown on the root by Show(), with its content pane as its child.
class Window : public GComponent {
public:
    GComponent* contentPane() const { return contentPane_.get(); }
    void SetContentPane(const std::shared_ptr<GComponent>& pane);
    void Show();
    void Hide();
    bool isShowing() const;
    const char* kindName() const override { return "window"; }

private:
    std::shared_ptr<GComponent> contentPane_;
};

}  // namespace toolkit
