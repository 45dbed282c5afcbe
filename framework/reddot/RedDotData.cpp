#include "framework/reddot/RedDotData.h"

#include <algorithm>
#include <exception>

#include "framework/reddot/RedDotDispatcher.h"

void RedDotData::SetParentRoot(const std::shared_ptr<RedDotData>& parent) {
    parentRoot = parent;
    if (!parent)
        return;
    if (!parent->subRoots)
        parent->subRoots = std::make_unique<std::vector<std::shared_ptr<RedDotData>>>();
    auto& children = *parent->subRoots;
    const auto self = shared_from_this();
    if (std::find(children.begin(), children.end(), self) == children.end())
        children.push_back(self);
}

void RedDotData::Update(bool newIsRed) {
    // The records are written once the whole climb is done and whenever any node changed, not only when the
    // change reaches a root: otherwise a leaf lit under a lit parent, or darkened beside a lit sibling, would be
    // stored wrongly. A listener's exception still ends the climb, after the records follow what changed.
    bool changed = false;
    try {
        UpdateStep(newIsRed, changed);
    } catch (...) {
        if (changed)
            RedDotDispatcher::Instance().WriteLocalData();
        throw;
    }
    if (changed)
        RedDotDispatcher::Instance().WriteLocalData();
}

void RedDotData::UpdateStep(bool newIsRed, bool& changed) {
    if (newIsRed == isRed)
        return;
    if (!newIsRed && RecursionRedDotSubResult(*this))
        return;
    isRed = newIsRed;
    changed = true;
    const auto self = shared_from_this();
    RedDotDispatcher::Instance().Dispatch(self);
    if (const auto parent = parentRoot.lock())
        parent->UpdateStep(newIsRed, changed);
}

bool RedDotData::RecursionRedDotSubResult(const RedDotData& redDot) {
    if (!redDot.subRoots)
        return false;
    for (const auto& child : *redDot.subRoots) {
        if (child->isRed || RecursionRedDotSubResult(*child))
            return true;
    }
    return false;
}
