#pragma once
// The window manager. At Init it sets up the toolkit: the "[UI]" root object, the stage under it, the content
// scale for the 720 by 1280 design, the eight layer windows, the common packages and the translated package
// texts. Then it drives every window's life (BaseUI): loads its package, creates its component on its layer with
// the mask and the press effect, runs the window's steps in order, plays the scale animations, and keeps the open
// list, the tick list, the Normal back stack and the count of windows that block world clicks. Every opening,
// closing, showing and hiding is announced on the application dispatcher (2000 to 2003) with the window.
//
// Windows' steps may open and close windows (themselves included) at any point: a window closed during its own
// open steps goes no further; the walks over several windows (ticks, close-all) go over snapshots and skip the
// windows closed meanwhile, so each window is visited at most once per walk.
#include <any>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/mgr/BaseMonoMgr.h"
#include "framework/msg/AppMsg.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "ui/window/BaseUI.h"
#include "ui/window/UILayerType.h"
#include "ui/window/UIParentInfo.h"

namespace engine {
class InputEventSystem;
class StandardInputModule;
}  // namespace engine

class UIMgr : public BaseMonoMgr<UIMgr> {
public:
    static constexpr bool IsSyncLoadMode = true;

    float buttonDownEffectValue = 0.95f;
    engine::Vector2 uiAnimEffectScale{0.3f, 0.3f};
    engine::Ref<engine::GameObject> eventSystemGo;
    engine::Ref<engine::InputEventSystem> eventSystem;
    engine::Ref<engine::StandardInputModule> inputModule;
    std::vector<std::string> commonPackagePaths;
    std::map<int32_t, std::shared_ptr<toolkit::Window>> uiLayerWindowDict;
    std::deque<std::shared_ptr<toolkit::GGraph>> uiMaskPool;
    std::vector<std::shared_ptr<BaseUI>> existDynamicUIs;
    std::vector<std::shared_ptr<BaseUI>> tickUpdateUIs;
    int32_t closeWorldRaycastRefCount = 0;
    std::vector<std::shared_ptr<BaseUI>> normalUIRecord;

    struct LiftEntry {
        std::weak_ptr<toolkit::GObject> object;
        UIParentInfo info;
    };
    // Objects lifted into a layer and where they came from; an entry goes when its object is put back or
    // disposed.
    std::unordered_map<const toolkit::GObject*, LiftEntry> tempGObjectParentDict;

    // Registration, before Init: "UI/" + name, once. Paths registered after Init are listed but never added.
    void RegisterCommonPackage(const std::string& packageName);
    // Sets the toolkit's outline effect and default font, and registers "DynamicFont/<name>" of each font that
    // loads under its name; a font that does not load is skipped.
    void RegisterFont(const std::string& defaultFontName, const std::vector<std::string>& otherFontNames);

    void Init() override;
    void DisposeBefore() override;
    // The tick walk: newest tick window first, each whose declaration still asks for a tick.
    void Update() override;
    void OnDestroy() override;

    // A window that is open, closing or destroyed is not opened again (logged).
    void OpenUI(const std::shared_ptr<BaseUI>& ui, const std::any& args = {});
    // A window that is not open (never opened, closing or destroyed) is left alone.
    void CloseUI(const std::shared_ptr<BaseUI>& ui, bool isImmediatelyDispose = false);
    void DisplayUI(const std::shared_ptr<BaseUI>& ui, const std::any& args = {});
    void HideUI(const std::shared_ptr<BaseUI>& ui);
    void SetDisplay(const std::shared_ptr<BaseUI>& ui, bool isDisplay);

    void CloseAllUI();
    // Closes every window at once (no close animations, nothing left pending), then removes every package.
    void DisposeAllUI();
    void SwitchSceneCloseAllUI();

    std::shared_ptr<BaseUI> GetDynamicUI(const std::string& uiName) const;
    bool IsExistUI(const std::string& uiName) const;
    int32_t GetExistDynamicUICount() const { return static_cast<int32_t>(existDynamicUIs.size()); }
    std::shared_ptr<BaseUI> GetNowBaseUI() const;
    std::shared_ptr<BaseUI> GetBeforeBaseUI() const;
    void CloseNowNormalUI();
    void OpenBeforeNormalUI();

    void SetUILayer(const std::shared_ptr<BaseUI>& ui, UILayerType layer);
    void SetUILayerToTop(const std::shared_ptr<BaseUI>& ui, UILayerType layer);
    // Lifts objects out of their components onto a layer, keeping their place on screen; the first lift of an
    // object records where it came from.
    void SetGObjectLayer(UILayerType layer, const std::vector<std::shared_ptr<toolkit::GObject>>& objs);
    // Puts lifted objects back where they were first lifted from; objects never lifted are skipped.
    void ResetGObjectLayer(const std::vector<std::shared_ptr<toolkit::GObject>>& objs);
    // The lift record of an object; null when it has none.
    const UIParentInfo* GetGObjectParentInfo(const toolkit::GObject* obj);
    void EnableEventSystem(bool enable);

    // The layer window of a layer; null for None or before Init.
    toolkit::Window* GetLayerWindow(UILayerType layer) const;

private:
    void LoadUI(const std::shared_ptr<BaseUI>& ui);
    bool CreateUI(const std::shared_ptr<BaseUI>& ui, const std::any& args);
    void OpenUIProcess(const std::shared_ptr<BaseUI>& ui, const std::any& args);
    void OpenUIAnim(const std::shared_ptr<BaseUI>& ui);
    void CloseUIAnim(const std::shared_ptr<BaseUI>& ui);
    void CloseUIAnimEnd(const std::shared_ptr<BaseUI>& ui);
    void DestroyUI(const std::shared_ptr<BaseUI>& ui);
    void DisposeUI(const std::shared_ptr<BaseUI>& ui);
    void NotificationEvent(AppMsgId msgId, const std::shared_ptr<BaseUI>& ui);
    void SetWorldRaycasterEnabled(bool enabled);
    std::shared_ptr<toolkit::GGraph> CreateUIMask(engine::Color color);
    std::shared_ptr<toolkit::GGraph> GetUIMaskFormPool();
    void ReleaseUIMaskToPool(const std::shared_ptr<BaseUI>& ui);
    void SetButtonDownEffect(toolkit::GComponent* component);
    bool AddNormalBaseUI(const std::shared_ptr<BaseUI>& ui);
    bool RemoveNormalBaseUI(const std::shared_ptr<BaseUI>& ui);
    void InitUIMgr();
    void BindUIEventSystem();
    void InitFguiSettings();
    void InitFguiLayers();
    void InitFguiCommonPackage();
    void InitFguiMultiLanguage();
    // The lift entry of a live object; entries of disposed objects are dropped on the way.
    LiftEntry* FindLift(const toolkit::GObject* obj);
    void PruneLifts();
    // Closes, newest first, the open windows that `pick` chooses.
    template <typename Pick>
    void CloseWalk(bool isImmediatelyDispose, Pick pick);

    bool initDone = false;
    engine::Ref<engine::GameObject> uiGo;
    // Windows in their close animation, so that DisposeAllUI can end them before the packages go.
    std::vector<std::shared_ptr<BaseUI>> closingUIs;
    std::vector<std::shared_ptr<BaseUI>> tickSnapshot;
    bool tickWalking = false;
};
