/*
 * Lets one canvas become the lasting parent of the reward pages, with isStart and s_started
 * recording which one did.
 */
#include "rewards/page/RwCanvas.h"

#include "framework/log/LogUtil.h"
#include "rewards/ctrl/RwUIToolCtrl.h"
#include "services/engine/PersistentObjectUtil.h"

void RwCanvas::Awake() {
    Instance = this;
}

void RwCanvas::Start() {
    Init();
}

void RwCanvas::Init() {
    if (isStart)
        return;
    RwUIToolCtrl* tool = RwUIToolCtrl::Instance();
    if (!tool) {
        LogUtil::LogError("[RwCanvas]No RwUIToolCtrl to make the page root");
        return;
    }
    // Set only once the controller is found, so after a failed try Init can be called again.
    isStart = true;
    s_started = this;
    PersistentObjectUtil::SetDontDestroyOnLoad(gameObject());
    tool->InitRwRootUI(gameObject());
}

void RwCanvas::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
    // Only the started canvas clears the flag; otherwise the end of a second canvas would let
    // another page root be made beside the live one.
    if (s_started == this) {
        s_started = nullptr;
        isStart = false;
    }
}

void RwCanvas::Reset() {
    Instance = nullptr;
    isStart = false;
    s_started = nullptr;
}
