#pragma once
// The automatic registration of the modules: each table lists its modules in registration order, and each
// AutoRegister call constructs the built ones of its table in that order and enters them in ModuleMgr under
// their class names. Construction runs each module's listener set-up, so the order of the tables is the order
// in which modules hear a message: the Models first, then the Ctrls, then the UICtrls.
#include "framework/module/BaseCtrl.h"
#include "framework/module/BaseModel.h"
#include "framework/module/ModuleTable.h"
#include "ui/window/BaseUICtrl.h"

class ModuleMgrRegister {
public:
    static void AutoRegisterModel();
    static void AutoRegisterCtrl();
    static void AutoRegisterUICtrl();

    static ModuleTable<BaseModel>& ModelTable();
    static ModuleTable<BaseCtrl>& CtrlTable();
    static ModuleTable<BaseUICtrl>& UICtrlTable();
};
