/*
 * Ties the mask window to its packaged button and reads the shared UILayer at the moment the
 * window's info is filled in.
 */
#include "ui/common/CommonMaskUI.h"

#include "ui/common/CommonMaskUICtrl.h"

void CommonMaskUI::Construct() {
    uiName = "CommonMaskUI";
    ctrl = dynamic_cast<CommonMaskUICtrl*>(baseUICtrl);
}

void CommonMaskUI::SetUIInfo(UIInfo& info) {
    info.packageName = "RW507_commonMask";
    info.assetName = "btn_mask";
    info.layerType = UILayer;
    info.isClosetWorldRaycast = true;
}
