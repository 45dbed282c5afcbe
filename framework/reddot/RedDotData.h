#pragma once
// One badge node of the red-dot tree. A lit node lights its ancestors; a node goes dark only when nothing below
// it is lit. Every change is delivered to the node's listeners on RedDotDispatcher, and the ids of lit nodes are
// stored once the change has run its course.
#include <cstdint>
#include <memory>
#include <vector>

class RedDotData : public std::enable_shared_from_this<RedDotData> {
public:
    uint32_t msgId;
    bool isRed;
    // The parent, not owned: the dispatcher's table owns every node.
    std::weak_ptr<RedDotData> parentRoot;
    // Made with the first child.
    std::unique_ptr<std::vector<std::shared_ptr<RedDotData>>> subRoots;

    RedDotData(uint32_t msgId, bool isRed) : msgId(msgId), isRed(isRed) {}

    // Sets the parent and appends this node to its children unless it is among them already. A previous
    // parent's children are left as they are.
    void SetParentRoot(const std::shared_ptr<RedDotData>& parent);

    // Changes the state and carries the change up the tree (listeners of each changed node hear it, leaf first),
    // then stores the lit ids when any node changed.
    void Update(bool isRed);

    // Whether any node below `redDot` is lit, depth first in child order; `redDot` itself is not looked at.
    static bool RecursionRedDotSubResult(const RedDotData& redDot);

private:
    // One step of the climb; sets `changed` when this node changed.
    void UpdateStep(bool newIsRed, bool& changed);
};
