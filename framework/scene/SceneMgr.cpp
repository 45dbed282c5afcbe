/*
 * Keeps the registered scenes in one table and moves the process from one to another. InitialMain
 * and SwitchScene both look the scene up, pass it to SetScene and stop when it refuses; after that
 * they hand SceneSwitchMgr a callback that later reports the completion to the scene. Scenes must
 * be registered before the first entry, as an empty table makes InitialMain return silently.
 */
#include "framework/scene/SceneMgr.h"

#include "framework/log/LogUtil.h"
#include "framework/scene/SceneSwitchMgr.h"
#include "ui/mgr/UIMgr.h"

void SceneMgr::AddScene(std::shared_ptr<BaseScene> scene) {
    if (!scene)
        return;
    const int32_t idx = scene->SceneIdx();
    sceneDict.try_emplace(idx, std::move(scene));
}

std::shared_ptr<BaseScene> SceneMgr::GetScene(int32_t sceneIdx) {
    const auto it = sceneDict.find(sceneIdx);
    if (it == sceneDict.end()) {
        LogUtil::LogError("[SceneMgr]No Have This Scene: " + std::to_string(sceneIdx));
        return nullptr;
    }
    return it->second;
}

bool SceneMgr::SetScene(const std::shared_ptr<BaseScene>& scene) {
    if (!scene) {
        LogUtil::LogError("[SceneMgr]Set Scene Failed: Scene Is Null");
        return false;
    }
    if (scene == m_currScene) {
        LogUtil::LogError("[SceneMgr]Set Scene Failed: Switch Repetitive Scene");
        return false;
    }
    // While Leave runs, m_currScene still names the old scene, and the local copy keeps that scene
    // alive until Leave returns.
    if (const std::shared_ptr<BaseScene> previous = m_currScene)
        previous->Leave();
    // Set before Enter, so code that Enter runs already gets the new scene from GetCurrScene.
    m_currScene = scene;
    scene->Enter();
    return true;
}

std::function<void(const std::any&)> SceneMgr::CompletionOf(const std::shared_ptr<BaseScene>& scene) {
    // The weak handle lets a pending completion neither prolong the scene's life nor touch a scene
    // that is gone.
    return [weak = std::weak_ptr<BaseScene>(scene)](const std::any& param) {
        if (const auto live = weak.lock())
            live->SwitchSceneComplete(param);
    };
}

void SceneMgr::InitialMain(const std::any& param) {
    if (sceneDict.empty())
        return;
    LogUtil::LogFormat("[SceneMgr]Start To Init Main Scene {0} Idx", DefaultMainSceneIdx);
    const std::shared_ptr<BaseScene> scene = GetScene(DefaultMainSceneIdx);
    if (!SetScene(scene))
        return;
    if (SceneSwitchMgr* switcher = SceneSwitchMgr::Instance())
        switcher->SwitchInitialScene(DefaultMainSceneIdx, CompletionOf(scene), param);
}

void SceneMgr::SwitchScene(int32_t sceneIdx, const std::any& param) {
    LogUtil::LogFormat("[SceneMgr]Switch Scene To {0} Idx", sceneIdx);
    const std::shared_ptr<BaseScene> scene = GetScene(sceneIdx);
    // An unknown index arrives here as null, so it logs two errors and the current scene is not
    // left.
    if (!SetScene(scene))
        return;
    if (SwitchSceneCloseAllUI)
        SwitchSceneCloseAllUI();
    else if (UIMgr::HasInstance())
        UIMgr::Instance()->SwitchSceneCloseAllUI();
    if (SceneSwitchMgr* switcher = SceneSwitchMgr::Instance())
        switcher->SwitchScene(sceneIdx, CompletionOf(scene), param);
}

void SceneMgr::Dispose() {
    BaseMgr<SceneMgr>::Dispose();
    // Taken out first: a scene's dispose step may reach the manager.
    runtime::OrderedMap<int32_t, std::shared_ptr<BaseScene>> scenes;
    scenes.swap(sceneDict);
    m_currScene.reset();
    for (const auto& [idx, scene] : scenes)
        scene->Dispose();
}
