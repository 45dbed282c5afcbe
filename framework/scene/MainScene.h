#pragma once
// The main scene (index 0, preload id 0), the one scene the game enters. Its entry opens the loading chain:
// version update, assets, permanent assets, connect and log in, preferences, configuration tables, preload and
// show, each step started by the message that ends the one before and announced to the loading window with its
// name and its share of the bar. Half a second after the bar completes it starts the music, sends the push
// token and posts the two game-start messages.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/scene/BaseScene.h"
#include "services/res/UAssetType.h"

class MainScene : public BaseScene {
public:
    // The loading steps: the value is the bar's percent, the name the step's loading text.
    enum class ProgressState : int32_t {
        VersionUpdate = 0,
        AssetsInit = 20,
        PermanentAssetsInit = 25,
        ConnectLogin = 30,
        PreferencesInit = 60,
        ConfigInit = 70,
        PreloadStart = 80,
        ShowScene = 100,
    };
    static std::string ProgressStateName(ProgressState state);

    static constexpr float SplashHideDelay = 0.5f;
    static constexpr float ShowSceneDelay = 0.5f;
    static constexpr double LoadingTimeLimitMs = 120000;
    // The reward layer's canvas: it carries the translator of the reward pages (with their language data) and, once
    // started, the page root.
    static inline const std::string RwCanvasPath = "Preset/RwCanvas/RwCanvas";

    MainScene();

    // The scene's loader, made on first use; the loader other modules use as the current scene's.
    static const std::shared_ptr<AssetLoader>& Loader();

    int32_t SceneIdx() const override { return 0; }
    int32_t PreLoadId() const override { return 0; }
    std::shared_ptr<AssetLoader> GetLoader() override { return Loader(); }
    void OnEnter() override;
    void OnLeave() override;
    void OnSwitchSceneComplete(const std::any& param) override;
    void Dispose() override;

    void StartUpAppProcess();
    void InitAssets();
    void OnAssetsInitComplete(const std::any& param);
    void OnPermanentAssetsInitComplete(const std::any& param);
    void OnLoginSucceed(const std::any& param);
    void OnPreferencesInited(const std::any& param);
    void OnConfigInitComplete(const std::any& param);
    void OnPreLoadComplete();
    void OnLoadingComplete(const std::any& param);
    void ShowScene();

    // The preload set, empty in this program.
    std::shared_ptr<AssetTypeDict> preLoadAssetDict;

private:
    static void Announce(ProgressState state, bool isDelay);
    static bool IsNewInstall();
    void HideSplashPage();
    // The reward layer's canvas with its translator, unless one exists.
    void AddTranslator();
    void DelayShowScene();
    void RemoveListeners();

    static inline std::shared_ptr<AssetLoader> m_loader;
};
