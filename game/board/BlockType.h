#pragma once
// The kind of a block on the board; stored and sent as its number.
#include <cstdint>

enum class BlockType : int32_t {
    Normal = 0,
    Gold = 1,
    Chest = 2,
};
