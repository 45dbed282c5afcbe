#pragma once
// The base of the program's logical scenes: an index, a preload id and an asset loader, with the steps the scene
// manager runs on entry, leave and the completion of the switch. Scenes are shared: completions that outlive a
// scene reach it through a weak handle.
#include <any>
#include <cstdint>
#include <memory>

class AssetLoader;

class BaseScene : public std::enable_shared_from_this<BaseScene> {
public:
    virtual ~BaseScene() = default;

    virtual int32_t SceneIdx() const = 0;
    virtual int32_t PreLoadId() const = 0;
    virtual std::shared_ptr<AssetLoader> GetLoader() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnSwitchSceneComplete(const std::any& param) = 0;
    virtual void Dispose() = 0;

    // Asks for the loading window, then OnEnter.
    void Enter();
    void Leave() { OnLeave(); }
    void SwitchSceneComplete(const std::any& param) { OnSwitchSceneComplete(param); }
    void HideLoadingUI(bool isDelay);

protected:
    BaseScene() = default;
};
