#pragma once
#include <cstdint>

// The engine step a TickUpdateMgr handler runs in.
enum class TickUpdateType : int32_t { Update = 1, LateUpdate = 2, FixedUpdate = 3 };
