/*
 * Fills the watermark window with the invite code each time it opens.
 */
#include "debug/WaterMaskUI.h"

#include "channel/Channel.h"
#include "debug/WaterMaskUICtrl.h"
#include "server/common/CommonGlobal.h"

void WaterMaskUI::Construct() {
    uiName = "WaterMaskUI";
    // The cast gives null when the controller is of another type.
    ctrl = dynamic_cast<WaterMaskUICtrl*>(baseUICtrl);
}

void WaterMaskUI::SetUIInfo(UIInfo& info) {
    info.packageName = "CS603_gameWindows";
    info.assetName = "com_waterMask";
    info.layerType = UILayerType::System;
}

void WaterMaskUI::SetCode() {
    std::string code = CommonGlobal::Instance().InvitedCode();
    // With no current channel the build counts as not debug, so the text stays hidden.
    const bool isDebug = Channel::Current && Channel::Current->debug();
    if (isDebug)
        code = "TestServer_" + code;
    if (!ui || !ui->text_code)
        return;
    // The text is set even when it is then hidden.
    ui->text_code->SetText(code);
    ui->text_code->SetVisible(isDebug);
}
