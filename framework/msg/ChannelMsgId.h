#pragma once
// The id space of ChannelDispatcher. It is shared by two tables: the framework's ChannelRawMsg (0 to 300)
// and the game's ChannelMsg (from 1000).
#include "framework/msg/MsgId.h"

struct ChannelMsgSpace;
using ChannelMsgId = MsgId<ChannelMsgSpace>;
