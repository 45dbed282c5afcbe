#pragma once
// The dispatcher of the in-level events, keyed by the ids of GamePlayMsg.
#include <any>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/msg/GamePlayMsg.h"

class GamePlayDispatcher : public BaseDispatcher<GamePlayDispatcher, GamePlayMsgId, std::any> {
public:
    GamePlayDispatcher() = default;
};
