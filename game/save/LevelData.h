#pragma once
// The saved board: the colour (0 for no block, else 1 to 5) and the type of the block of every cell, indexed
// [x][y] with x the column from the left and y the row from the bottom. A new record is an empty board.
//
// Its JSON form is {"blockColors": 10 arrays of 10 integers, "blockTypes": the same, types as numbers}, the
// outer array running over x. A stored board of any other shape, or with a colour or type out of range, is
// refused when read: as the preference "lastLevel" it then reads as no saved board, with a warning.
#include <array>
#include <cstdint>
#include <memory>

#include "game/board/BlockType.h"
#include "services/serialize/JsonTraits.h"

class LevelData {
public:
    static constexpr int32_t Size = 10;
    static constexpr uint8_t MaxColor = 5;

    std::array<std::array<uint8_t, Size>, Size> blockColors{};
    std::array<std::array<BlockType, Size>, Size> blockTypes{};

    bool operator==(const LevelData&) const = default;
};

template <>
struct JsonTraits<LevelData> {
    // Throws JsonReadException for anything but the form above.
    static void Read(const Json& value, LevelData& target);
    static Json Write(const LevelData& value);
};

// A board that cannot be read is no board: the rest of the record it stands in is still read.
template <>
struct JsonTraits<std::shared_ptr<LevelData>> {
    static void Read(const Json& value, std::shared_ptr<LevelData>& target);
    static Json Write(const std::shared_ptr<LevelData>& value) {
        return value ? JsonTraits<LevelData>::Write(*value) : Json();
    }
};
