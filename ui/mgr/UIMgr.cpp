#include "ui/mgr/UIMgr.h"

#include <algorithm>
#include <typeinfo>

#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/launcher/EngineEventSystem.h"
#include "framework/log/LogUtil.h"
#include "framework/mgr/SingletonRoot.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/toolkit/GTween.h"
#include "platform/toolkit/UIPackage.h"
#include "services/camera/CameraConst.h"
#include "services/camera/CameraMgr.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/LayerMaskConst.h"
#include "services/engine/PersistentObjectUtil.h"
#include "services/res/AssetLoader.h"
#include "services/res/ResMgr.h"
#include "services/res/ResourcesLoader.h"
#include "services/serialize/SerializeUtil.h"
#include "services/text/LanguageUtil.h"
#include "ui/window/UILayerConst.h"

namespace {

bool SameDeclaration(const BaseUI& a, const BaseUI& b) {
    return a.uiInfo.packageName == b.uiInfo.packageName && a.uiInfo.assetName == b.uiInfo.assetName;
}

template <typename T>
void Erase(std::vector<std::shared_ptr<T>>& list, const T* item) {
    const auto it = std::find_if(list.begin(), list.end(), [item](const auto& e) { return e.get() == item; });
    if (it != list.end())
        list.erase(it);
}

}  // namespace

void UIMgr::RegisterCommonPackage(const std::string& packageName) {
    const std::string path = runtime::Format("UI/{0}", packageName);
    if (std::find(commonPackagePaths.begin(), commonPackagePaths.end(), path) == commonPackagePaths.end())
        commonPackagePaths.push_back(path);
}

void UIMgr::RegisterFont(const std::string& defaultFontName, const std::vector<std::string>& otherFontNames) {
    toolkit::UIConfig::outlineEnabled = true;
    toolkit::UIConfig::defaultFont = defaultFontName;
    if (auto font = ResourcesLoader::SyncLoad<engine::Font>("DynamicFont/" + defaultFontName))
        toolkit::FontManager::RegisterFont(defaultFontName, font->family());
    for (const std::string& name : otherFontNames) {
        ResMgr::Loader()->LoadFont(
            "DynamicFont/" + name,
            [name](const std::shared_ptr<const engine::Font>& font) {
                if (font)
                    toolkit::FontManager::RegisterFont(name, font->family());
            },
            true);
    }
}

void UIMgr::Init() {
    BaseMonoMgr<UIMgr>::Init();
    InitUIMgr();
}

void UIMgr::DisposeBefore() {
    BaseMonoMgr<UIMgr>::DisposeBefore();
    DisposeAllUI();
}

void UIMgr::Update() {
    if (tickWalking) {
        // A window's tick that ticks the manager again walks a copy of its own.
        const std::vector<std::shared_ptr<BaseUI>> nested = tickUpdateUIs;
        for (auto it = nested.rbegin(); it != nested.rend(); ++it) {
            if ((*it)->inTickList && (*it)->uiInfo.isTickUpdate)
                (*it)->Update();
        }
        return;
    }
    tickWalking = true;
    tickSnapshot.assign(tickUpdateUIs.begin(), tickUpdateUIs.end());
    for (size_t i = tickSnapshot.size(); i-- > 0;) {
        BaseUI& ui = *tickSnapshot[i];
        if (!ui.inTickList || !ui.uiInfo.isTickUpdate)
            continue;
        try {
            ui.Update();
        } catch (...) {
            tickSnapshot.clear();
            tickWalking = false;
            throw;
        }
    }
    tickSnapshot.clear();
    tickWalking = false;
}

void UIMgr::OnDestroy() {
    BaseMonoMgr<UIMgr>::OnDestroy();
    if (engine::GameObject* go = uiGo.Get())
        EngineUtil::Destroy(go);
    uiGo = nullptr;
    commonPackagePaths.clear();
    for (const auto& ui : existDynamicUIs)
        ui->inExistList = false;
    for (const auto& ui : tickUpdateUIs)
        ui->inTickList = false;
    existDynamicUIs.clear();
    tickUpdateUIs.clear();
    for (const auto& ui : closingUIs) {
        if (ui->animTween)
            ui->animTween->Kill(false);
        ui->animTween = nullptr;
        ui->inClosingList = false;
    }
    closingUIs.clear();
    normalUIRecord.clear();
    tempGObjectParentDict.clear();
    // The layer windows go with the manager, and with them every window component still on them.
    for (auto& [layer, window] : uiLayerWindowDict)
        window->Dispose();
    uiLayerWindowDict.clear();
    uiMaskPool.clear();
}

// ---- one window ---------------------------------------------------------------------------------------------

void UIMgr::OpenUI(const std::shared_ptr<BaseUI>& ui, const std::any& args) {
    if (!ui)
        return;
    // A window object serves one opening: opening it again while it is open or closing would give it a second
    // component and list it twice.
    if (ui->inExistList || ui->inClosingList || ui->destroyed) {
        LogUtil::LogWarningFormat("[UIMgr]Open {0}: the window is open, closing or destroyed; not opened again",
                                  ui->uiName);
        return;
    }
    ui->isClose = false;
    LoadUI(ui);
    CreateUI(ui, args);
}

void UIMgr::LoadUI(const std::shared_ptr<BaseUI>& ui) {
    if (!toolkit::UIPackage::GetByName(ui->uiInfo.packageName))
        ResMgr::Instance().AddFguiPackage(ui->GetUIPackagePath());
}

bool UIMgr::CreateUI(const std::shared_ptr<BaseUI>& ui, const std::any& args) {
    const UIInfo& info = ui->uiInfo;
    if (ui->uiName.empty()) {
        LogUtil::LogErrorFormat("[UIMgr]Create {0} {1}/{2} UI Name Is Null", SingletonRoot::ClassName(typeid(*ui)),
                                info.packageName, info.assetName);
        return false;
    }
    toolkit::GObjectPtr created = toolkit::UIPackage::CreateObject(info.packageName, info.assetName);
    toolkit::GComponent* component = created ? created->asCom() : nullptr;
    if (!component) {
        LogUtil::LogErrorFormat("[UIMgr]Create {0} {1}/{2}: the package has no such component", ui->uiName,
                                info.packageName, info.assetName);
        if (created)
            created->Dispose();
        return false;
    }
    ui->baseGObj = created;
    ui->baseUI = std::static_pointer_cast<toolkit::GComponent>(created);
    ui->baseWindow = nullptr;
    if (info.gComType == UIGComType::FramedWindow)
        ui->baseWindow = std::dynamic_pointer_cast<toolkit::Window>(created);
    if (info.isNeedUIMask) {
        ui->uiMask = CreateUIMask(info.uiMaskCustomColor);
        ui->baseUI->AddChildAt(ui->uiMask, 0);
        if (info.isNeedUIMaskCloseUIEvent) {
            std::weak_ptr<BaseUI> weak = ui;
            ui->uiMask->onClick.Add([weak](toolkit::EventContext& context) {
                if (auto window = weak.lock())
                    window->CtrlCloseUI(context);
            });
        }
    }
    ui->baseUI->SetFairyBatching(true);
    toolkit::GRoot* root = toolkit::GRoot::inst();
    ui->baseUI->SetSize(root->width(), root->height());
    // Sized to the screen, the component would take every tap that reaches its layer. Only its children (the
    // mask among them) take taps, unless the component is itself a button, which is meant to swallow them.
    if (!ui->baseUI->asButton())
        ui->baseUI->SetOpaque(false);
    SetButtonDownEffect(ui->baseUI.get());
    if (toolkit::Window* layer = GetLayerWindow(info.layerType))
        layer->AddChild(ui->baseUI);
    else
        LogUtil::LogErrorFormat("[UIMgr]Create {0}: no layer {1}", ui->uiName, static_cast<int32_t>(info.layerType));
    OpenUIProcess(ui, args);
    return true;
}

void UIMgr::OpenUIProcess(const std::shared_ptr<BaseUI>& ui, const std::any& args) {
    existDynamicUIs.push_back(ui);
    ui->inExistList = true;
    // Each step may close the window (a timer of interval 0, say); what follows then is skipped, so a closed
    // window joins no list, counts no world block and announces no opening after its closing.
    ui->Process_Bind();
    if (!ui->inExistList)
        return;
    ui->Process_OpenBefore(args);
    if (!ui->inExistList)
        return;
    ui->Process_Open(args);
    if (!ui->inExistList)
        return;
    AddNormalBaseUI(ui);
    NotificationEvent(AppMsg::UIEvent_UIOpen, ui);
    if (!ui->inExistList)
        return;
    const UIInfo& info = ui->uiInfo;
    if (info.isTickUpdate) {
        tickUpdateUIs.push_back(ui);
        ui->inTickList = true;
    }
    if (info.isClosetWorldRaycast) {
        ui->blocksWorldRaycast = true;
        SetWorldRaycasterEnabled(false);
    }
    if (info.isNeedUIAnimation)
        OpenUIAnim(ui);
}

void UIMgr::OpenUIAnim(const std::shared_ptr<BaseUI>& ui) {
    toolkit::GComponent* com = ui->baseUI.get();
    if (!com)
        return;
    com->SetPivot(0.5f, 0.5f, com->pivotAsAnchor());
    com->SetScale(uiAnimEffectScale.x, uiAnimEffectScale.y);
    std::weak_ptr<BaseUI> weak = ui;
    ui->animTween = toolkit::GTween::TweenScale(com, {1, 1}, 0.3f);
    ui->animTween->SetEase(tween::Ease::OutBack).OnComplete([weak] {
        if (auto window = weak.lock()) {
            window->animTween = nullptr;
            window->Process_OpenUIAnimEnd();
        }
    });
}

void UIMgr::CloseUI(const std::shared_ptr<BaseUI>& ui, bool isImmediatelyDispose) {
    if (!ui || !ui->inExistList)
        return;
    Erase(existDynamicUIs, ui.get());
    ui->inExistList = false;
    RemoveNormalBaseUI(ui);
    if (ui->inTickList) {
        Erase(tickUpdateUIs, ui.get());
        ui->inTickList = false;
    }
    // An open animation still running ends here, without its completion: OnOpenUIAnimEnd never follows OnClose.
    if (ui->animTween) {
        ui->animTween->Kill(false);
        ui->animTween = nullptr;
    }
    ui->Process_Close();
    if (ui->destroyed)
        return;
    if (!ui->uiInfo.isNeedUIAnimation || isImmediatelyDispose || !ui->baseUI)
        DestroyUI(ui);
    else
        CloseUIAnim(ui);
}

void UIMgr::CloseUIAnim(const std::shared_ptr<BaseUI>& ui) {
    closingUIs.push_back(ui);
    ui->inClosingList = true;
    std::weak_ptr<BaseUI> weak = ui;
    engine::Ref<UIMgr> self(this);
    ui->animTween = toolkit::GTween::TweenScale(ui->baseUI.get(), uiAnimEffectScale, 0.3f);
    ui->animTween->SetEase(tween::Ease::InBack).OnComplete([weak, self] {
        auto window = weak.lock();
        UIMgr* mgr = self.Get();
        if (window && mgr)
            mgr->CloseUIAnimEnd(window);
    });
}

void UIMgr::CloseUIAnimEnd(const std::shared_ptr<BaseUI>& ui) {
    if (!ui->inClosingList)
        return;
    Erase(closingUIs, ui.get());
    ui->inClosingList = false;
    ui->animTween = nullptr;
    if (ui->baseUI && ui->baseUI->parent())
        ui->baseUI->parent()->RemoveChild(ui->baseUI.get(), false);
    ui->Process_CloseUIAnimEnd();
    if (!ui->destroyed)
        DestroyUI(ui);
}

void UIMgr::DestroyUI(const std::shared_ptr<BaseUI>& ui) {
    if (ui->destroyed)
        return;
    if (ui->uiInfo.isNeedUIMask)
        ReleaseUIMaskToPool(ui);
    if (ui->blocksWorldRaycast) {
        ui->blocksWorldRaycast = false;
        SetWorldRaycasterEnabled(true);
    }
    DisposeUI(ui);
    ui->baseUI = nullptr;
    ui->baseWindow = nullptr;
    ui->baseGObj = nullptr;
    ui->isClose = true;
    ui->Process_Destroy();
    NotificationEvent(AppMsg::UIEvent_UIClose, ui);
}

void UIMgr::DisposeUI(const std::shared_ptr<BaseUI>& ui) {
    if (!ui->baseUI)
        return;
    if (ui->baseUI->parent())
        ui->baseUI->parent()->RemoveChild(ui->baseUI.get(), false);
    ui->baseUI->Dispose();
}

void UIMgr::DisplayUI(const std::shared_ptr<BaseUI>& ui, const std::any& args) {
    if (!ui)
        return;
    SetDisplay(ui, true);
    ui->Process_Display(args);
    NotificationEvent(AppMsg::UIEvent_UIDisplay, ui);
}

void UIMgr::HideUI(const std::shared_ptr<BaseUI>& ui) {
    if (!ui)
        return;
    SetDisplay(ui, false);
    ui->Process_Hide();
    NotificationEvent(AppMsg::UIEvent_UIHide, ui);
}

void UIMgr::SetDisplay(const std::shared_ptr<BaseUI>& ui, bool isDisplay) {
    if (ui && ui->baseUI)
        ui->baseUI->SetVisible(isDisplay);
}

void UIMgr::NotificationEvent(AppMsgId msgId, const std::shared_ptr<BaseUI>& ui) {
    AppDispatcher::Instance().Dispatch(msgId, std::any(ui));
}

void UIMgr::SetWorldRaycasterEnabled(bool enabled) {
    closeWorldRaycastRefCount += enabled ? -1 : 1;
    CameraMgr::Instance().SetWorldRaycasterEnabled(closeWorldRaycastRefCount <= 0);
}

// ---- several windows ----------------------------------------------------------------------------------------

template <typename Pick>
void UIMgr::CloseWalk(bool isImmediatelyDispose, Pick pick) {
    const std::vector<std::shared_ptr<BaseUI>> snapshot = existDynamicUIs;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if ((*it)->inExistList && pick(**it))
            CloseUI(*it, isImmediatelyDispose);
    }
}

void UIMgr::CloseAllUI() {
    CloseWalk(false, [](const BaseUI&) { return true; });
}

void UIMgr::DisposeAllUI() {
    CloseWalk(true, [](const BaseUI&) { return true; });
    // Windows already in their close animation end now, before their packages go.
    while (!closingUIs.empty()) {
        std::shared_ptr<BaseUI> ui = closingUIs.back();
        if (ui->animTween)
            ui->animTween->Kill(false);
        CloseUIAnimEnd(ui);
    }
    toolkit::UIPackage::RemoveAllPackages();
}

void UIMgr::SwitchSceneCloseAllUI() {
    CloseWalk(false, [](const BaseUI& ui) { return ui.uiInfo.isSwitchSceneCloseUI; });
}

// ---- queries and the Normal back stack ------------------------------------------------------------------------

std::shared_ptr<BaseUI> UIMgr::GetDynamicUI(const std::string& uiName) const {
    for (const auto& ui : existDynamicUIs) {
        if (ui->uiName == uiName)
            return ui;
    }
    return nullptr;
}

bool UIMgr::IsExistUI(const std::string& uiName) const {
    return GetDynamicUI(uiName) != nullptr;
}

std::shared_ptr<BaseUI> UIMgr::GetNowBaseUI() const {
    return normalUIRecord.empty() ? nullptr : normalUIRecord.back();
}

std::shared_ptr<BaseUI> UIMgr::GetBeforeBaseUI() const {
    return normalUIRecord.size() < 2 ? nullptr : normalUIRecord[normalUIRecord.size() - 2];
}

void UIMgr::CloseNowNormalUI() {
    const std::shared_ptr<BaseUI> now = GetNowBaseUI();
    if (now && now->uiInfo.closeMsg.value != 0)
        UICtrlDispatcher::Instance().Dispatch(now->uiInfo.closeMsg);
}

void UIMgr::OpenBeforeNormalUI() {
    const std::shared_ptr<BaseUI> before = GetBeforeBaseUI();
    if (!before)
        return;
    CloseNowNormalUI();
    if (before->uiInfo.openMsg.value != 0)
        UICtrlDispatcher::Instance().Dispatch(before->uiInfo.openMsg);
}

bool UIMgr::AddNormalBaseUI(const std::shared_ptr<BaseUI>& ui) {
    if (ui->uiInfo.layerType != UILayerType::Normal)
        return false;
    if (!normalUIRecord.empty() && SameDeclaration(*normalUIRecord.back(), *ui))
        return false;
    normalUIRecord.push_back(ui);
    return true;
}

bool UIMgr::RemoveNormalBaseUI(const std::shared_ptr<BaseUI>& ui) {
    if (ui->uiInfo.layerType != UILayerType::Normal || normalUIRecord.empty() ||
        !SameDeclaration(*normalUIRecord.back(), *ui))
        return false;
    const auto it = std::find(normalUIRecord.begin(), normalUIRecord.end(), ui);
    if (it == normalUIRecord.end())
        return false;
    normalUIRecord.erase(it);
    return true;
}

// ---- layers and lifting -------------------------------------------------------------------------------------

toolkit::Window* UIMgr::GetLayerWindow(UILayerType layer) const {
    const auto it = uiLayerWindowDict.find(static_cast<int32_t>(layer));
    return it == uiLayerWindowDict.end() ? nullptr : it->second.get();
}

void UIMgr::SetUILayer(const std::shared_ptr<BaseUI>& ui, UILayerType layer) {
    toolkit::Window* window = GetLayerWindow(layer);
    if (ui && ui->baseGObj && window)
        window->AddChild(ui->baseGObj);
}

void UIMgr::SetUILayerToTop(const std::shared_ptr<BaseUI>& ui, UILayerType layer) {
    toolkit::Window* window = GetLayerWindow(layer);
    if (ui && ui->baseGObj && window)
        window->AddChildAt(ui->baseGObj, 0);
}

void UIMgr::PruneLifts() {
    for (auto it = tempGObjectParentDict.begin(); it != tempGObjectParentDict.end();) {
        auto obj = it->second.object.lock();
        if (!obj || obj->isDisposed())
            it = tempGObjectParentDict.erase(it);
        else
            ++it;
    }
}

UIMgr::LiftEntry* UIMgr::FindLift(const toolkit::GObject* obj) {
    const auto it = tempGObjectParentDict.find(obj);
    if (it == tempGObjectParentDict.end())
        return nullptr;
    // The key may be the address of a freed object now reused by another one.
    if (it->second.object.lock().get() != obj || obj->isDisposed()) {
        tempGObjectParentDict.erase(it);
        return nullptr;
    }
    return &it->second;
}

const UIParentInfo* UIMgr::GetGObjectParentInfo(const toolkit::GObject* obj) {
    LiftEntry* entry = FindLift(obj);
    return entry ? &entry->info : nullptr;
}

void UIMgr::SetGObjectLayer(UILayerType layer, const std::vector<std::shared_ptr<toolkit::GObject>>& objs) {
    PruneLifts();
    toolkit::Window* window = GetLayerWindow(layer);
    if (!window) {
        LogUtil::LogErrorFormat("[UIMgr]SetGObjectLayer: no layer {0}", static_cast<int32_t>(layer));
        return;
    }
    for (const auto& obj : objs) {
        if (!obj || obj->isDisposed())
            continue;
        toolkit::GComponent* parent = obj->parent();
        const engine::Vector2 rootPos = parent ? parent->LocalToRoot(obj->xy()) : obj->xy();
        if (!FindLift(obj.get()) && parent) {
            LiftEntry entry;
            entry.object = obj;
            entry.info.parent = std::static_pointer_cast<toolkit::GComponent>(parent->shared_from_this());
            entry.info.index = parent->GetChildIndex(obj.get());
            tempGObjectParentDict[obj.get()] = std::move(entry);
        }
        window->AddChild(obj);
        const engine::Vector2 layerPos = window->RootToLocal(rootPos);
        obj->SetXY(layerPos.x, layerPos.y);
    }
}

void UIMgr::ResetGObjectLayer(const std::vector<std::shared_ptr<toolkit::GObject>>& objs) {
    PruneLifts();
    for (const auto& obj : objs) {
        if (!obj)
            continue;
        LiftEntry* entry = FindLift(obj.get());
        if (!entry)
            continue;
        const UIParentInfo info = entry->info;
        tempGObjectParentDict.erase(obj.get());
        auto parent = info.parent.lock();
        if (!parent || parent->isDisposed()) {
            LogUtil::LogWarningFormat("[UIMgr]ResetGObjectLayer: the first parent of {0} is gone", obj->name());
            continue;
        }
        const engine::Vector2 rootPos = obj->parent() ? obj->parent()->LocalToRoot(obj->xy()) : obj->xy();
        const engine::Vector2 local = parent->RootToLocal(rootPos);
        if (obj->parent())
            obj->parent()->RemoveChild(obj.get(), false);
        parent->AddChildAt(obj, std::clamp(info.index, 0, parent->numChildren()));
        obj->SetXY(local.x, local.y);
    }
}

void UIMgr::EnableEventSystem(bool enable) {
    if (engine::InputEventSystem* system = eventSystem.Get())
        system->SetEnabled(enable);
}

// ---- masks and press effect ---------------------------------------------------------------------------------

std::shared_ptr<toolkit::GGraph> UIMgr::CreateUIMask(engine::Color color) {
    if (!uiMaskPool.empty()) {
        std::shared_ptr<toolkit::GGraph> mask = GetUIMaskFormPool();
        // The fill colour carries the alpha; the object stays opaque so the mask shows exactly this colour.
        mask->SetColor(color);
        mask->SetAlpha(1);
        return mask;
    }
    auto mask = std::make_shared<toolkit::GGraph>();
    mask->SetName("UIMask");
    mask->gameObjectName = "UIMask";
    mask->SetPivot(0.5f, 0.5f, true);
    mask->DrawRect(5000, 5000, 0, engine::Color::black(), color);
    return mask;
}

std::shared_ptr<toolkit::GGraph> UIMgr::GetUIMaskFormPool() {
    std::shared_ptr<toolkit::GGraph> mask = uiMaskPool.front();
    uiMaskPool.pop_front();
    return mask;
}

void UIMgr::ReleaseUIMaskToPool(const std::shared_ptr<BaseUI>& ui) {
    if (!ui->uiMask)
        return;
    std::shared_ptr<toolkit::GGraph> mask = std::move(ui->uiMask);
    ui->uiMask = nullptr;
    if (mask->parent())
        mask->parent()->RemoveChild(mask.get(), false);
    mask->onClick.Clear();
    if (!mask->isDisposed())
        uiMaskPool.push_back(std::move(mask));
}

void UIMgr::SetButtonDownEffect(toolkit::GComponent* component) {
    for (const toolkit::GObjectPtr& child : component->children()) {
        if (toolkit::GButton* button = child->asButton()) {
            button->downEffect = true;
            button->downEffectValue = buttonDownEffectValue;
        } else if (toolkit::GComponent* com = child->asCom()) {
            SetButtonDownEffect(com);
        }
    }
}

// ---- start-up -----------------------------------------------------------------------------------------------

void UIMgr::InitUIMgr() {
    LogUtil::Log("[UIMgr]InitUIMgr");
    engine::GameObject* go = engine::GameObject::Create(AppObjConst::UIGoName);
    uiGo = go;
    AppObjConst::UIGo = go;
    go->SetLayer(LayerMaskConst::UI);
    PersistentObjectUtil::SetDontDestroyOnLoad(go);
    go->transform()->SetPosition({CameraConst::UICameraPos.x, CameraConst::UICameraPos.y, 0});
    BindUIEventSystem();
    InitFguiSettings();
    InitFguiLayers();
    InitFguiCommonPackage();
    initDone = true;
    InitFguiMultiLanguage();
}

void UIMgr::BindUIEventSystem() {
    EngineEventSystem* root = EngineEventSystem::Instance;
    if (!root) {
        LogUtil::LogWarning("[UIMgr]BindUIEventSystem: no engine event system");
        return;
    }
    eventSystemGo = root->eventObj;
    eventSystem = root->eventSystem;
    inputModule = root->inputModule;
}

void UIMgr::InitFguiSettings() {
    toolkit::GRoot* root = toolkit::GRoot::inst();
    if (engine::GameObject* stage = root->stageObject())
        stage->transform()->SetParent(uiGo->transform(), false);
    root->SetContentScaleFactor(720, 1280);
}

void UIMgr::InitFguiLayers() {
    for (size_t i = 0; i < UILayerConst::AllUILayer.size(); ++i) {
        const std::string& name = UILayerConst::AllUILayer[i];
        auto window = std::make_shared<toolkit::Window>();
        window->SetName(name);
        window->gameObjectName = name;
        window->SetSortingOrder(static_cast<int32_t>(i));
        window->Show();
        uiLayerWindowDict[static_cast<int32_t>(i)] = std::move(window);
    }
}

void UIMgr::InitFguiCommonPackage() {
    for (const std::string& path : commonPackagePaths)
        ResMgr::Instance().AddFguiPackage(path);
}

void UIMgr::InitFguiMultiLanguage() {
    if (!AppConst::IsMultiLanguage)
        return;
    auto info = ResourcesLoader::SyncLoad<engine::TextAsset>("Data/MultiLanguage/MultiLanguageInfo");
    if (!info || info->text().empty())
        return;
    std::vector<std::string> languages;
    try {
        const Json document = SerializeUtil::Parse(info->text());
        if (!document.is_array())
            throw std::runtime_error("not a list");
        for (const Json& entry : document) {
            if (!entry.is_string())
                throw std::runtime_error("an entry is not a text");
            languages.push_back(entry.get<std::string>());
        }
    } catch (const std::exception& e) {
        LogUtil::LogWarningFormat("[UIMgr]MultiLanguageInfo is not a list of languages: {0}", std::string(e.what()));
        return;
    }
    if (languages.empty())
        return;
    const std::string language = LanguageUtil::GetCurrLanguage(languages);
    if (language == AppConst::InternalLanguage)
        return;
    // Only a language of the packaged list names a file.
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
        LogUtil::LogWarningFormat("[UIMgr]Language {0} is not in MultiLanguageInfo", language);
        return;
    }
    auto strings = ResourcesLoader::SyncLoad<engine::TextAsset>("Data/MultiLanguage/" + language);
    if (!strings || strings->text().empty())
        return;
    const std::string& xml = strings->text();
    // A file that is not one whole string source leaves the packages' own texts.
    const size_t open = xml.find("<resources");
    if (open == std::string::npos || xml.find("</resources>", open) == std::string::npos) {
        LogUtil::LogWarningFormat("[UIMgr]Data/MultiLanguage/{0} is not a string source", language);
        return;
    }
    toolkit::UIConfig::thaiEnabled = language == "th";
    toolkit::UIPackage::SetStringsSource(xml);
}
