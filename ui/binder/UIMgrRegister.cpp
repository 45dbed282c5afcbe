#include "ui/binder/UIMgrRegister.h"

#include <memory>

#include "UI/GeneratedUI.h"
#include "platform/toolkit/UIPackage.h"
#include "ui/binder/CommonPackageSeam.h"
#include "ui/control/IconStyleButton.h"

void UIMgrRegister::AutoRegisterBinder() {
    toolkit::UIObjectFactory::SetButtonExtension([] { return std::make_shared<IconStyleButton>(); });
    for (const UI::GeneratedBinder& binder : UI::GeneratedBinders())
        binder.bindAll();
}

void UIMgrRegister::AutoRegisterCommonPackage() {
    RegisterCommonPackage("A000_common");
    RegisterCommonPackage("A001_commonRW");
}
