#pragma once
// The lobby scene (index 1, preload id 1): entering shows the loading text at 0; when its switch completes it
// preloads its set with the progress on the loading bar; once the bar has completed it shows itself and hides
// the loading window. Nothing switches to it.
#include <any>
#include <cstdint>
#include <memory>

#include "framework/scene/BaseScene.h"
#include "services/res/UAssetType.h"

class LobbyScene : public BaseScene {
public:
    LobbyScene();

    // The scene's loader, made on first use; shared by every lobby scene object.
    static const std::shared_ptr<AssetLoader>& Loader();
    // The bar's percent for cur of total, truncated towards zero; 0 for a total of 0.
    static int32_t ProgressOf(int32_t curCount, int32_t totalCount);

    int32_t SceneIdx() const override { return 1; }
    int32_t PreLoadId() const override { return 1; }
    std::shared_ptr<AssetLoader> GetLoader() override { return Loader(); }
    void OnEnter() override;
    void OnLeave() override;
    void OnSwitchSceneComplete(const std::any& param) override;
    // Disposes the static loader when it exists.
    void Dispose() override;

    // The preload set, empty in this program.
    std::shared_ptr<AssetTypeDict> preLoadAssetDict;

private:
    void OnPreLoadCB(int32_t curCount, int32_t totalCount);
    void OnPreLoadComplete();
    void OnLoadingComplete(const std::any& param);
    void ShowScene();

    static inline std::shared_ptr<AssetLoader> m_loader;
};
