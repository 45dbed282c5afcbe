#pragma once
// The dispatcher of the data changes, keyed by the ids of ModelMsg.
#include <any>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/msg/ModelMsg.h"

class ModelDispatcher : public BaseDispatcher<ModelDispatcher, ModelMsgId, std::any> {
public:
    ModelDispatcher() = default;
};
