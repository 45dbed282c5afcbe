#pragma once
// The scenes by index and the current one. The first entry goes into scene 0 and completes one frame later; a
// switch leaves the current scene, enters the new one, closes the windows that close on a scene switch and
// completes after the clean-up wait of SceneSwitchMgr.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/mgr/BaseMgr.h"
#include "framework/scene/BaseScene.h"
#include "platform/runtime/OrderedMap.h"

class SceneMgr : public BaseMgr<SceneMgr> {
public:
    static constexpr int32_t DefaultMainSceneIdx = 0;

    // A stand-in for the window manager's scene-switch close (tests); unset, UIMgr.SwitchSceneCloseAllUI runs.
    static inline std::function<void()> SwitchSceneCloseAllUI;

    // The first registration of an index wins.
    void AddScene(std::shared_ptr<BaseScene> scene);
    // Nothing, after logging, for an index without a scene.
    std::shared_ptr<BaseScene> GetScene(int32_t sceneIdx);
    // Refuses no scene and the current scene with an error; otherwise leaves the current one, makes `scene`
    // current and enters it.
    bool SetScene(const std::shared_ptr<BaseScene>& scene);
    void InitialMain(const std::any& param);
    void SwitchScene(int32_t sceneIdx, const std::any& param);

    const std::shared_ptr<BaseScene>& GetCurrScene() const { return m_currScene; }
    // -1 before the first entry.
    int32_t GetCurrSceneIdx() const { return m_currScene ? m_currScene->SceneIdx() : -1; }
    bool IsInThisScene(int32_t sceneIdx) const { return m_currScene && m_currScene->SceneIdx() == sceneIdx; }
    std::shared_ptr<AssetLoader> GetCurrLoader() const { return m_currScene ? m_currScene->GetLoader() : nullptr; }
    const runtime::OrderedMap<int32_t, std::shared_ptr<BaseScene>>& Scenes() const { return sceneDict; }

    // The base's step, then every scene's Dispose in registration order; the table is emptied.
    void Dispose() override;

private:
    // The scene's completion, through a weak handle.
    static std::function<void(const std::any&)> CompletionOf(const std::shared_ptr<BaseScene>& scene);

    runtime::OrderedMap<int32_t, std::shared_ptr<BaseScene>> sceneDict;
    std::shared_ptr<BaseScene> m_currScene;
};
