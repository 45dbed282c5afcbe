#pragma once
// The controller of the common mask: one mask, no counting; the first close request removes it.
#include "ui/common/CommonMaskUI.h"
#include "ui/window/HeldUICtrl.h"

class CommonMaskUICtrl
    : public HeldUICtrl<CommonMaskUI, UICtrlMsg::RW_CommonMaskUI_Open, UICtrlMsg::RW_CommonMaskUI_Close> {};
