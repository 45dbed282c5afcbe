#include "ui/binder/UIMgrRegister.h"

#include <memory>

#include "UI/GeneratedUI.h"
#include "platform/toolkit/UIPackage.h"
#include "ui/control/IconStyleButton.h"
#include "ui/mgr/UIMgr.h"

void UIMgrRegister::AutoRegisterBinder() {
    toolkit::UIObjectFactory::SetButtonExtension([] { return std::make_shared<IconStyleButton>(); });
    for (const UI::GeneratedBinder& binder : UI::GeneratedBinders())
        binder.bindAll();
}

void UIMgrRegister::AutoRegisterCommonPackage() {
    // No window manager once the application is quitting: nothing is left to start.
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr)
        return;
    mgr->RegisterCommonPackage("A000_common");
    mgr->RegisterCommonPackage("A001_commonRW");
}
