/*
 * Takes the lobby from entry to display through callbacks. OnEnter starts listening for the bar's
 * completion, OnSwitchSceneComplete starts the preload, and the two preload callbacks move and
 * then complete the bar. The completion message, not the end of the preload, is what shows the
 * scene.
 */
#include "framework/scene/LobbyScene.h"

#include "framework/app/App.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "services/res/AssetLoader.h"
#include "services/res/LoadPipelineMgr.h"

LobbyScene::LobbyScene() : preLoadAssetDict(std::make_shared<AssetTypeDict>()) {}

const std::shared_ptr<AssetLoader>& LobbyScene::Loader() {
    if (!m_loader)
        m_loader = std::make_shared<AssetLoader>();
    return m_loader;
}

int32_t LobbyScene::ProgressOf(int32_t curCount, int32_t totalCount) {
    // Keeps 0 / 0, a NaN with no defined integer value, out of the cast below. 1 of 3 gives 33.3
    // and returns 33.
    if (totalCount == 0)
        return 0;
    return static_cast<int32_t>(static_cast<float>(curCount) / static_cast<float>(totalCount) * 100.0f);
}

void LobbyScene::OnEnter() {
    AppDispatcher::Instance().AddListener(AppMsg::UI_LoadingUIProgressComplete,
                                          AppDispatcher::OnEvent::Bind<&LobbyScene::OnLoadingComplete>(this));
    App::SetLoadingUI("加载大厅", 0, false);
}

void LobbyScene::OnLeave() {
    // A freshly bound delegate serves for removal because it names the same method and object as
    // the one added in OnEnter.
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_LoadingUIProgressComplete,
                                             AppDispatcher::OnEvent::Bind<&LobbyScene::OnLoadingComplete>(this));
    LoadPipelineMgr::Instance().UnloadPreLoad(PreLoadId());
}

void LobbyScene::OnSwitchSceneComplete(const std::any&) {
    // The preload must not keep the scene alive: a callback after its end finds the handle empty
    // and does nothing. The casts hold because the handle was taken from a LobbyScene.
    const std::weak_ptr<BaseScene> weak = weak_from_this();
    LoadPipelineMgr::Instance().PreLoad(
        PreLoadId(), Loader(), preLoadAssetDict,
        [weak](int32_t curCount, int32_t totalCount) {
            if (const auto live = weak.lock())
                static_cast<LobbyScene&>(*live).OnPreLoadCB(curCount, totalCount);
        },
        [weak] {
            if (const auto live = weak.lock())
                static_cast<LobbyScene&>(*live).OnPreLoadComplete();
        });
}

void LobbyScene::OnPreLoadCB(int32_t curCount, int32_t totalCount) {
    App::SetLoadingUIProgress(ProgressOf(curCount, totalCount), false);
}

void LobbyScene::OnPreLoadComplete() {
    App::SetLoadingUIProgressComplete(false);
}

void LobbyScene::OnLoadingComplete(const std::any&) {
    ShowScene();
    HideLoadingUI(false);
}

void LobbyScene::ShowScene() {
    LogUtil::Log("[LobbyScene]ShowScene");
}

void LobbyScene::Dispose() {
    // A scene disposed while current never heard its leave step: its listener goes with it.
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_LoadingUIProgressComplete,
                                             AppDispatcher::OnEvent::Bind<&LobbyScene::OnLoadingComplete>(this));
    if (m_loader) {
        m_loader->Dispose();
        // Emptied so that Loader makes a fresh one next time instead of returning a disposed
        // loader.
        m_loader.reset();
    }
}
