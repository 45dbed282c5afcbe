#pragma once
// The name of a connection state as the retry window shows it ("Closed"); a value outside the table reads as
// its number.
#include <string>

#include "server/WSNetState.h"

std::string WSNetStateName(WSNetState state);
