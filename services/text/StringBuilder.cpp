/*
 * Keeps the content in the first `length_` characters of `buffer_`, whose size is the capacity.
 * Appending and lengthening first call Reserve, which checks the limit and grows the buffer, and
 * then write in place. Clearing and shortening only lower `length_`, so old characters remain
 * visible through Storage.
 */
#include "services/text/StringBuilder.h"

#include <algorithm>

#include "platform/runtime/Exceptions.h"

StringBuilder::StringBuilder(int capacity, int maxCapacity) : maxCapacity_(maxCapacity) {
    if (capacity < 0 || maxCapacity < 1 || capacity > maxCapacity)
        throw runtime::ArgumentOutOfRangeException("StringBuilder capacity");
    buffer_.assign(static_cast<size_t>(capacity), '\0');
}

void StringBuilder::Reserve(int length) {
    // The check comes before any change, so a refused append leaves the content as it was.
    if (length > maxCapacity_)
        throw runtime::ArgumentOutOfRangeException("StringBuilder length " + std::to_string(length) +
                                                   " exceeds its maximum capacity " + std::to_string(maxCapacity_));
    if (length > Capacity()) {
        // Capacity at least doubles, up to the maximum: 16 characters needing 17 become 32, or 20
        // if the maximum is 20. The 64-bit arithmetic keeps the doubling from overflowing.
        const int grown =
            static_cast<int>(std::min<int64_t>(maxCapacity_, std::max<int64_t>(length, 2LL * Capacity())));
        buffer_.resize(static_cast<size_t>(grown), '\0');
    }
}

void StringBuilder::SetLength(int length) {
    if (length < 0)
        throw runtime::ArgumentOutOfRangeException("StringBuilder length");
    Reserve(length);
    // The added range may still hold characters from earlier content, so it is overwritten with
    // NULs.
    if (length > length_)
        std::fill(buffer_.begin() + length_, buffer_.begin() + length, '\0');
    length_ = length;
}

StringBuilder& StringBuilder::Append(char c) {
    return Append(c, 1);
}

StringBuilder& StringBuilder::Append(char c, int repeatCount) {
    if (repeatCount < 0)
        throw runtime::ArgumentOutOfRangeException("StringBuilder repeat count");
    Reserve(length_ + repeatCount);
    std::fill(buffer_.begin() + length_, buffer_.begin() + length_ + repeatCount, c);
    length_ += repeatCount;
    return *this;
}

StringBuilder& StringBuilder::Append(std::string_view text) {
    const int count = static_cast<int>(text.size());
    Reserve(length_ + count);
    std::copy(text.begin(), text.end(), buffer_.begin() + length_);
    length_ += count;
    return *this;
}

StringBuilder& StringBuilder::Clear() {
    length_ = 0;
    return *this;
}

char& StringBuilder::operator[](int index) {
    // The bound is the content length, not the capacity, so characters left beyond the content
    // cannot be reached here.
    if (index < 0 || index >= length_)
        throw runtime::ArgumentOutOfRangeException("StringBuilder index");
    return buffer_[static_cast<size_t>(index)];
}
