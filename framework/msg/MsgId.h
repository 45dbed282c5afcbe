#pragma once
// A message id of one id space. Each space has its own tag, so an id of one space is a type of its own and
// can only be posted to, or listened for on, the dispatcher of that space; the number is the one the id
// tables fix. Ids convert from numbers only explicitly.
#include <cstddef>
#include <cstdint>
#include <functional>

template <typename Space>
struct MsgId {
    uint32_t value = 0;

    constexpr MsgId() = default;
    constexpr explicit MsgId(uint32_t v) : value(v) {}

    friend constexpr bool operator==(MsgId, MsgId) = default;
};

template <typename Space>
struct std::hash<MsgId<Space>> {
    size_t operator()(MsgId<Space> id) const noexcept { return id.value; }
};
