#pragma once
// The controller of the invite-code watermark, opened and closed by the profile page's controller.
#include "debug/WaterMaskUI.h"
#include "ui/window/HeldUICtrl.h"

class WaterMaskUICtrl : public HeldUICtrl<WaterMaskUI, UICtrlMsg::WaterMaskUI_Open, UICtrlMsg::WaterMaskUI_Close> {};
