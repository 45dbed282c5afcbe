/*
 * Converts a board to and from JSON and refuses a malformed one as a whole. The two grids go
 * through shared templates, ReadGrid and WriteGrid, which differ only in cell type and upper
 * limit. Errors travel as JsonReadException: the plain reader lets them out, the shared_ptr reader
 * turns them into a null board and a warning.
 */
#include "game/save/LevelData.h"

#include <string>

#include "framework/log/LogUtil.h"

namespace {

// Reads one 10 by 10 grid of integers no greater than `max`.
template <typename Cell>
void ReadGrid(const Json& value, std::array<std::array<Cell, LevelData::Size>, LevelData::Size>& grid, int32_t max,
              const char* member) {
    auto fail = [member](const std::string& reason) { throw JsonReadException(reason, member); };
    // The exact size is checked before any indexing, here and for each column, so the loops cannot
    // run past the end.
    if (!value.is_array() || value.size() != LevelData::Size)
        fail("expected an array of 10 columns");
    for (int32_t x = 0; x < LevelData::Size; ++x) {
        const Json& column = value[static_cast<size_t>(x)];
        if (!column.is_array() || column.size() != LevelData::Size)
            fail("expected column " + std::to_string(x) + " to hold 10 cells");
        for (int32_t y = 0; y < LevelData::Size; ++y) {
            const Json& cell = column[static_cast<size_t>(y)];
            // The range is tested in 64 bits before the cast to Cell: 256 cast to a uint8_t first
            // would become 0 and pass as an empty cell.
            if (!cell.is_number_integer() || cell.get<int64_t>() < 0 || cell.get<int64_t>() > max)
                fail("cell [" + std::to_string(x) + "][" + std::to_string(y) + "] is not a number from 0 to " +
                     std::to_string(max));
            grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<Cell>(cell.get<int32_t>());
        }
    }
}

template <typename Cell>
Json WriteGrid(const std::array<std::array<Cell, LevelData::Size>, LevelData::Size>& grid) {
    Json out(Json::value_t::array);
    for (const auto& column : grid) {
        Json cells(Json::value_t::array);
        // The cast writes colours and block types alike as plain integers, the form ReadGrid
        // accepts.
        for (Cell cell : column)
            cells.push_back(static_cast<int32_t>(cell));
        out.push_back(std::move(cells));
    }
    return out;
}

}  // namespace

void JsonTraits<LevelData>::Read(const Json& value, LevelData& target) {
    if (!value.is_object())
        throw JsonReadException("expected an object", "");
    const auto colors = value.find("blockColors");
    const auto types = value.find("blockTypes");
    if (colors == value.end() || types == value.end())
        throw JsonReadException("expected the members blockColors and blockTypes", "");
    // Both grids are filled in a local record, so a throw halfway leaves the target as it was.
    LevelData read;
    ReadGrid(*colors, read.blockColors, LevelData::MaxColor, "blockColors");
    // Chest is the highest block type and so the limit; a type added after it must replace it
    // here, or boards holding the new type are refused.
    ReadGrid(*types, read.blockTypes, static_cast<int32_t>(BlockType::Chest), "blockTypes");
    target = read;
}

Json JsonTraits<LevelData>::Write(const LevelData& value) {
    Json out(Json::value_t::object);
    out["blockColors"] = WriteGrid(value.blockColors);
    out["blockTypes"] = WriteGrid(value.blockTypes);
    return out;
}

void JsonTraits<std::shared_ptr<LevelData>>::Read(const Json& value, std::shared_ptr<LevelData>& target) {
    // A stored null means no board and gives no warning.
    if (value.is_null()) {
        target.reset();
        return;
    }
    auto board = std::make_shared<LevelData>();
    try {
        JsonTraits<LevelData>::Read(value, *board);
    } catch (const JsonReadException& e) {
        LogUtil::LogWarningFormat("[LevelData]The saved board is not a 10 by 10 board and is not used: {0}", e.what());
        target.reset();
        return;
    }
    target = std::move(board);
}
