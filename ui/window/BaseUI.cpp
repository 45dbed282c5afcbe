/*
 * Hands a window's requests to UIMgr, or drops them when there is no manager. The Process_* steps
 * wrap the virtual operations and pair up: opening adds the listeners that closing removes.
 * Destruction releases the loader made on first use.
 */
#include "ui/window/BaseUI.h"

#include "platform/runtime/Format.h"
#include "services/res/DynamicAssetLoader.h"
#include "ui/mgr/UIMgr.h"
#include "ui/window/BaseUICtrl.h"

BaseUI::~BaseUI() = default;

DynamicAssetLoader* BaseUI::loader() {
    if (destroyed)
        return nullptr;
    if (!m_loader)
        m_loader = std::make_shared<DynamicAssetLoader>();
    return m_loader.get();
}

void BaseUI::Open(const std::any& args) {
    // shared_from_this needs an owning shared_ptr, so a constructor cannot call this.
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->OpenUI(shared_from_this(), args);
}

void BaseUI::Close() {
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->CloseUI(shared_from_this(), false);
}

void BaseUI::Display(const std::any& args) {
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->DisplayUI(shared_from_this(), args);
}

void BaseUI::Hide() {
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->HideUI(shared_from_this());
}

void BaseUI::CtrlCloseUI(toolkit::EventContext&) {
    if (baseUICtrl)
        baseUICtrl->CloseUI(std::any());
}

std::string BaseUI::GetUIPackagePath() const {
    return runtime::Format("{0}{1}", "UI/", uiInfo.packageName);
}

void BaseUI::Process_Init() {
    // Starts SetUIInfo from the defaults.
    uiInfo = UIInfo();
    SetUIInfo(uiInfo);
    OnInit();
}

void BaseUI::Process_Open(const std::any& args) {
    AddListener();
    OnOpen(args);
}

void BaseUI::Process_Close() {
    RemoveListener();
    OnClose();
}

void BaseUI::Process_Destroy() {
    // Set before OnDestroy, so loader() returns null there instead of the disposed loader m_loader
    // still holds.
    destroyed = true;
    if (m_loader) {
        m_loader->Release();
        m_loader->Dispose();
    }
    OnDestroy();
}
