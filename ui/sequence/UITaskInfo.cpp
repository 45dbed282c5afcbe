/*
 * Supplies the order by which UISequence::Run sorts its entries.
 */
#include "ui/sequence/UITaskInfo.h"

#include <algorithm>
#include <limits>

int32_t UITaskInfo::CompareTo(const UITaskInfo* other) const {
    if (other == nullptr)
        return -1;
    // Priority 1 against 5 gives 4, so the 5 goes first.
    const int64_t difference = static_cast<int64_t>(other->priority) - static_cast<int64_t>(priority);
    return static_cast<int32_t>(
        std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
