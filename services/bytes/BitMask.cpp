/*
 * Keeps a row of bits in a std::vector<bool> whose size is fixed by the constructor and serves as
 * the only record of the length. Single-bit access checks the signed index before casting it to
 * size_t, since a negative one would otherwise turn into a huge offset.
 */
#include "services/bytes/BitMask.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Exceptions.h"

BitMask::BitMask(int32_t _length, bool _defaultValue) {
    if (_length < 0)
        throw runtime::ArgumentOutOfRangeException("The length of a bit mask must not be negative: " +
                                                   std::to_string(_length));
    array.assign(static_cast<size_t>(_length), _defaultValue);
}

void BitMask::Set(int32_t _index, bool _value) {
    if (_index < 0 || _index >= Length())
        throw runtime::ArgumentOutOfRangeException("Index was out of range: " + std::to_string(_index));
    array[static_cast<size_t>(_index)] = _value;
}

bool BitMask::Get(int32_t _index) const {
    if (_index < 0 || _index >= Length())
        throw runtime::ArgumentOutOfRangeException("Index was out of range: " + std::to_string(_index));
    return array[static_cast<size_t>(_index)];
}

void BitMask::SetLast(int32_t _length, bool _value) {
    if (_length <= 0)
        return;
    if (_length > Length())
        throw runtime::ArgumentOutOfRangeException("More bits to set than the mask holds: " + std::to_string(_length));
    // Counts back from the end: with 8 bits and a length of 3, bits 5, 6 and 7 change. The checks
    // above keep the start iterator inside the array.
    std::fill(array.end() - _length, array.end(), _value);
}

bool BitMask::IsAllTrue() const {
    return std::all_of(array.begin(), array.end(), [](bool bit) { return bit; });
}

// False for a mask of no bits, where IsAllTrue is true.
bool BitMask::HasTrue() const {
    return std::any_of(array.begin(), array.end(), [](bool bit) { return bit; });
}
