#pragma once
// The dispatcher of the messages between controllers, keyed by the ids of CtrlMsg.
#include <any>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/msg/CtrlMsg.h"

class CtrlDispatcher : public BaseDispatcher<CtrlDispatcher, CtrlMsgId, std::any> {
public:
    CtrlDispatcher() = default;
};
