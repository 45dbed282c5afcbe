#pragma once
// A fixed number of bits, each set to a default when made.
#include <cstdint>
#include <vector>

class BitMask {
public:
    // Throws runtime::ArgumentOutOfRangeException for a negative length.
    BitMask(int32_t _length, bool _defaultValue);

    // Throws runtime::ArgumentOutOfRangeException for an index outside the mask.
    void Set(int32_t _index, bool _value);
    // Sets the last `_length` bits; nothing for a non-positive length; throws runtime::ArgumentOutOfRangeException
    // when `_length` exceeds the mask's length.
    void SetLast(int32_t _length, bool _value);
    bool Get(int32_t _index) const;

    int32_t Length() const { return static_cast<int32_t>(array.size()); }
    // True when every bit is set, and for a mask of no bits.
    bool IsAllTrue() const;
    bool HasTrue() const;

    std::vector<bool> array;
};
