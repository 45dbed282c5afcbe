#pragma once
// The dispatcher of the window-controller requests and page updates, keyed by the ids of UICtrlMsg.
#include <any>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/msg/UICtrlMsg.h"

class UICtrlDispatcher : public BaseDispatcher<UICtrlDispatcher, UICtrlMsgId, std::any> {
public:
    UICtrlDispatcher() = default;
};
