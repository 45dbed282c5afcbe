#pragma once
// A set of up to 64 flags in one signed 64-bit value. Each change returns the new value.
#include <cstdint>

class BitFieldFlags {
public:
    BitFieldFlags() = default;
    explicit BitFieldFlags(int64_t flags) : Value(flags) {}

    int64_t AddFlag(int64_t flag) { return Value |= flag; }
    int64_t RemoveFlag(int64_t flag) { return Value &= ~flag; }
    int64_t ModifyFlag(bool isRemove, int64_t flag) { return isRemove ? RemoveFlag(flag) : AddFlag(flag); }
    // True when the set shares at least one bit with `flag`.
    bool HasFlag(int64_t flag) const { return (Value & flag) != 0; }

    int64_t Value = 0;
};
