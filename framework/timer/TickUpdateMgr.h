#pragma once
// A per-frame hub for code without a component of its own: a general list of frame handlers, and handlers for the
// frame, late-frame and fixed steps in five priority slots each, lower slots first.
//
// Handlers may add and remove handlers while a list runs: an added one runs in the same pass, a removed one that
// has not run yet does not, and removing the running handler (or an earlier one) never makes the next one miss
// the pass. Every handler runs at most once per pass: one that is removed and added again during the pass (itself
// or a neighbour, whether it had run already or not) runs from the next pass on, so a pass always ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/mgr/BaseMonoMgr.h"
#include "framework/timer/TickUpdateType.h"
#include "platform/runtime/Delegate.h"

class TickUpdateMgr : public BaseMonoMgr<TickUpdateMgr> {
public:
    using Action = runtime::Delegate<void()>;
    using ActionList = std::vector<Action>;

    static constexpr int32_t maxUpdatesPriority = 5;
    static constexpr int32_t maxLateUpdatesPriority = 5;
    static constexpr int32_t maxFixedUpdatesPriority = 5;

    void AddUpdate(const Action& action);
    void RemoveUpdate(const Action& action);
    // Priorities of 5 and more use slot 4 (negative ones slot 0); a type other than the three does nothing.
    void Add(const Action& action, TickUpdateType type, int32_t priority);
    void Remove(const Action& action, TickUpdateType type, int32_t priority);

    void Init() override;

    // General handlers run unguarded (an exception ends the step); slot handlers are guarded one by one.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    const ActionList& GeneralList() const { return generalList; }
    // The handlers of one slot, or null while the slot is empty.
    const ActionList* SlotList(TickUpdateType type, int32_t priority) const;

private:
    using Slots = std::array<std::shared_ptr<ActionList>, 5>;

    // Where a running pass over one list stands, so that removals can keep it on the right handler. Entries from
    // `added` on were appended during the pass; `removed` holds what the pass saw leave the list, so that an entry
    // added again is told apart from a new one.
    struct Cursor {
        const ActionList* list;
        std::ptrdiff_t index;
        std::ptrdiff_t added;
        ActionList removed;
    };

    static int32_t SlotIndex(int32_t priority);
    Slots* SlotsOf(TickUpdateType type);
    void RunList(ActionList& list, bool guarded);
    static bool SpentInPass(const ActionList& list, const Cursor& cursor);
    void RunSlots(Slots& slots);
    bool RemoveFrom(ActionList& list, const Action& action);
    void StopCursors(const ActionList* list);
    void ReleaseSlots(Slots& slots);

    ActionList generalList;
    Slots updatesList;
    Slots lateUpdatesList;
    Slots fixedUpdatesList;
    std::vector<Cursor*> cursors;
};
