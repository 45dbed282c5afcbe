#pragma once
// Sets up the shared read-only view of player state when the preferences arrive (controller 5). Registered
// before the main scene adds its listeners, so the view is ready before the configuration tables are parsed.
#include <any>

#include "framework/module/BaseCtrl.h"

class CommonInitCtrl : public BaseCtrl {
public:
    void InitCommonTools(const std::any& args);
    void SaveInviteTask(const std::any&) {}

protected:
    void DeclareListeners(Listeners& on) override;
};
