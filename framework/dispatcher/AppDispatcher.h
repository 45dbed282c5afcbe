#pragma once
// The dispatcher of the framework events, keyed by the ids of AppMsg.
#include <any>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/msg/AppMsg.h"

class AppDispatcher : public BaseDispatcher<AppDispatcher, AppMsgId, std::any> {
public:
    AppDispatcher() = default;
};
