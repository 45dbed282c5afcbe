#pragma once
// One entry of a UISequence: the window it opens (by its uiName, whose close ends the entry), the UI-controller
// message that opens it with its argument, a priority (higher runs earlier) and a delay before it opens.
#include <any>
#include <cstdint>
#include <string>

#include "framework/msg/UICtrlMsg.h"

class UITaskInfo {
public:
    int32_t priority = 0;
    std::string uiName;
    UICtrlMsgId msgId;
    std::any param;
    // Seconds from the previous entry's completion; 0 or less for none.
    float delay = 0;

    // -1 when `other` is null; otherwise other.priority - priority, so that sorting puts the higher priority
    // first. The difference is taken in 64 bits and held within the 32-bit range, so far-apart priorities keep
    // their order instead of wrapping round.
    int32_t CompareTo(const UITaskInfo* other) const;
};
