#pragma once
// The owner of the engine-UI pages' root: it makes the root under the reward layer's canvas, opens page templates
// by resource path under it (each new page above the pages already open), and closes every page at once on
// UICtrlMsg.UpdateUI_CloseAllRwPage (208).
#include <any>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/window/BaseUICtrl.h"

class RwUIToolCtrl : public BaseUICtrl {
public:
    // The registered controller; null before it initialises and after it is disposed.
    static RwUIToolCtrl* Instance() { return s_instance; }

    // The page root; null until InitRwRootUI made it (and once it is destroyed).
    engine::Ref<engine::GameObject> rwCanvas;

    // Makes the root from "Prefab/Common/RwRootUI" under `canvas`; without that template (or a canvas) nothing
    // happens and nothing is logged.
    void InitRwRootUI(engine::GameObject* canvas);
    engine::GameObject* GetRwCanvas() const { return rwCanvas.Get(); }
    // The new page, or null when opening failed (logged): no path, no root, no template at the path. A page that
    // carries a BasePage gets `closeCallback` as its close action.
    engine::GameObject* OpenPrefab(const std::string& path, std::function<void()> closeCallback);

    void OpenUI(const std::any&) override {}
    void CloseUI(const std::any&) override {}
    void OnInit() override;
    void OnDispose() override;

    void OnSceneSwitch(const std::any&) {}
    void OnUpdateUI_CloseAllRwPage(const std::any& param);

protected:
    void DeclareListeners(Listeners& on) override;

private:
    static inline RwUIToolCtrl* s_instance = nullptr;
};
