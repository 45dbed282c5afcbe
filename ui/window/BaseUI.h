#pragma once
// The base of the windows. A window declares itself in SetUIInfo, binds its created component in OnBind and
// implements its steps; the window manager (UIMgr) runs the Process_* steps, each a fixed sequence around the
// virtual operations, in the order of a window's life: construction, opening, the open animation, ticks, hide
// and display, closing, the close animation and destruction.
//
// Windows are shared: the controller, the manager's lists and pending animation completions may all hold one.
// They are made in two phases by New<T>(ctrl, ...): the object is constructed, Process_Init runs (SetUIInfo,
// OnInit), then Construct(), where a window sets uiName (as a rule its class name) and anything else its
// constructor would set after the base's steps. A window object serves one opening.
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "framework/dispatcher/ModelDispatcher.h"
#include "platform/toolkit/GComponent.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "platform/tween/Tween.h"
#include "ui/window/UIInfo.h"

class BaseUICtrl;
class DynamicAssetLoader;

class BaseUI : public std::enable_shared_from_this<BaseUI> {
public:
    virtual ~BaseUI();
    BaseUI(const BaseUI&) = delete;
    BaseUI& operator=(const BaseUI&) = delete;

    // Constructs T with `args`, stores the controller and the model dispatcher, runs Process_Init, then
    // Construct().
    template <typename T, typename... Args>
    static std::shared_ptr<T> New(BaseUICtrl* ctrl, Args&&... args) {
        auto ui = std::make_shared<T>(std::forward<Args>(args)...);
        BaseUI* base = ui.get();
        base->baseUICtrl = ctrl;
        base->modelDispatcher = &ModelDispatcher::Instance();
        base->Process_Init();
        base->Construct();
        return ui;
    }

    std::string uiName;
    UIInfo uiInfo;
    bool isClose = true;
    // The owning controller; controllers live for the whole run.
    BaseUICtrl* baseUICtrl = nullptr;
    ModelDispatcher* modelDispatcher = nullptr;
    std::shared_ptr<toolkit::GObject> baseGObj;
    std::shared_ptr<toolkit::GComponent> baseUI;
    std::shared_ptr<toolkit::Window> baseWindow;
    std::shared_ptr<toolkit::GGraph> uiMask;

    // The window's own loader, made on first use; none once the window is destroyed (a destroyed window is
    // never opened again, so nothing may load through it).
    DynamicAssetLoader* loader();

    // True once the window has been destroyed; it is never opened again.
    bool IsDestroyed() const { return destroyed; }

    void Open(const std::any& args = {});
    void Close();
    void Display(const std::any& args = {});
    void Hide();
    // The click handler of close buttons and of a closing mask: the controller closes the window.
    void CtrlCloseUI(toolkit::EventContext& context);
    // "UI/" + the package name.
    std::string GetUIPackagePath() const;

    void Process_Init();
    void PostProcess_UIInfo() {}
    void Process_Bind() { OnBind(); }
    void Process_OpenBefore(const std::any& args) { OnOpenBefore(args); }
    void Process_Open(const std::any& args);
    void Process_OpenUIAnimEnd() { OnOpenUIAnimEnd(); }
    void Process_Close();
    void Process_CloseUIAnimEnd() { OnCloseUIAnimEnd(); }
    void Process_Destroy();
    void Process_Display(const std::any& args) { OnDisplay(args); }
    void Process_Hide() { OnHide(); }

    virtual void Update() {}

protected:
    BaseUI() = default;

    // The rest of the window's construction, after SetUIInfo and OnInit: sets uiName.
    virtual void Construct() {}
    virtual void SetUIInfo(UIInfo& info) = 0;
    virtual void OnInit() = 0;
    virtual void OnBind() = 0;
    virtual void OnOpenBefore(const std::any& args) = 0;
    virtual void OnOpen(const std::any& args) = 0;
    virtual void OnOpenUIAnimEnd() {}
    virtual void OnClose() = 0;
    virtual void OnCloseUIAnimEnd() {}
    virtual void OnDestroy() {}
    virtual void OnHide() = 0;
    virtual void OnDisplay(const std::any& args) = 0;
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;

private:
    friend class UIMgr;

    std::shared_ptr<DynamicAssetLoader> m_loader;
    bool destroyed = false;
    // The manager's bookkeeping of this window, so that a window closed from inside its own steps or during a
    // walk is told apart without searching the lists.
    bool inExistList = false;
    bool inTickList = false;
    bool inClosingList = false;
    bool blocksWorldRaycast = false;
    tween::TweenPtr animTween;
};
