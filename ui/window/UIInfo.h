#pragma once
// How the window manager treats one window: its package and component, its layer, mask, animation, tick and
// whether it blocks clicks on the game world. The window fills it in SetUIInfo; the manager reads the current
// values at every step and keeps no copy.
#include <cstdint>
#include <string>

#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/Color.h"
#include "ui/window/UIGComType.h"
#include "ui/window/UIInfoConst.h"
#include "ui/window/UILayerType.h"
#include "ui/window/UIType.h"

class UIInfo {
public:
    UIInfo() : layerType(UILayerType::Normal), uiMaskCustomColor(UIInfoConst::DefaultUIMaskColor) {}

    std::string packageName;
    std::string assetName;
    UILayerType layerType;
    UIGComType gComType = UIGComType::Component;
    UIType uiType = UIType::NormalUI;
    // The UI-controller ids that open and close the window; 0 for none. Only the Normal back-stack navigation
    // reads them.
    UICtrlMsgId openMsg{0};
    UICtrlMsgId closeMsg{0};
    bool isCache = false;
    bool isSwitchSceneCloseUI = false;
    bool isTickUpdate = false;
    // The field name is spelled as the windows know it.
    bool isClosetWorldRaycast = false;
    bool isNeedUIAnimation = false;
    bool isNeedUIMask = false;
    bool isNeedUIMaskCloseUIEvent = false;
    engine::Color uiMaskCustomColor;
};
