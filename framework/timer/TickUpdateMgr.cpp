/*
 * Runs lists of handlers while those handlers may be changing the same lists. Each pass registers
 * a cursor for its list; single removals go through RemoveFrom, which shifts the cursors standing
 * on that list, while emptying or releasing a slot detaches them, which ends the pass. Slot lists
 * are taken from a pool on the first add and handed back with the last removal, so a null slot
 * stands for an empty one.
 */
#include "framework/timer/TickUpdateMgr.h"

#include <algorithm>
#include <exception>

#include "framework/log/LogUtil.h"
#include "framework/pool/ListPool.h"

using ActionListPool = ListPool<TickUpdateMgr::Action>;

void TickUpdateMgr::AddUpdate(const Action& action) {
    generalList.push_back(action);
}

void TickUpdateMgr::RemoveUpdate(const Action& action) {
    RemoveFrom(generalList, action);
}

// The three handler types share this clamp, so the result must stay a valid index into the
// five-element Slots array.
int32_t TickUpdateMgr::SlotIndex(int32_t priority) {
    return std::clamp(priority, 0, maxUpdatesPriority - 1);
}

TickUpdateMgr::Slots* TickUpdateMgr::SlotsOf(TickUpdateType type) {
    switch (type) {
        case TickUpdateType::Update:
            return &updatesList;
        case TickUpdateType::LateUpdate:
            return &lateUpdatesList;
        case TickUpdateType::FixedUpdate:
            return &fixedUpdatesList;
    }
    return nullptr;
}

const TickUpdateMgr::ActionList* TickUpdateMgr::SlotList(TickUpdateType type, int32_t priority) const {
    Slots* slots = const_cast<TickUpdateMgr*>(this)->SlotsOf(type);
    return slots ? (*slots)[SlotIndex(priority)].get() : nullptr;
}

void TickUpdateMgr::Add(const Action& action, TickUpdateType type, int32_t priority) {
    Slots* slots = SlotsOf(type);
    if (!slots)
        return;
    auto& slot = (*slots)[SlotIndex(priority)];
    if (!slot)
        slot = ActionListPool::Get();
    // Equal handlers are not merged: each add needs its own Remove, which takes off the first
    // match.
    slot->push_back(action);
}

void TickUpdateMgr::Remove(const Action& action, TickUpdateType type, int32_t priority) {
    Slots* slots = SlotsOf(type);
    if (!slots)
        return;
    auto& slot = (*slots)[SlotIndex(priority)];
    if (!slot)
        return;
    RemoveFrom(*slot, action);
    if (slot->empty()) {
        // A pass still standing on this list has to end before the list goes back to the pool,
        // where it no longer belongs to this slot.
        StopCursors(slot.get());
        ActionListPool::Release(std::move(slot));
        slot.reset();
    }
}

bool TickUpdateMgr::RemoveFrom(ActionList& list, const Action& action) {
    auto it = std::find(list.begin(), list.end(), action);
    if (it == list.end())
        return false;
    const std::ptrdiff_t position = it - list.begin();
    list.erase(it);
    // A pass standing at or behind the removed handler steps back with the list, so the handler that moved into
    // its place is not skipped.
    for (Cursor* cursor : cursors) {
        if (cursor->list != &list)
            continue;
        // With A, B, C and B running at index 1, removing A gives index 0, and the loop's
        // increment then reaches C at 1. Removing the running handler at 0 gives -1, which is why
        // the index is signed.
        if (position <= cursor->index)
            --cursor->index;
        if (position < cursor->added)
            --cursor->added;
        cursor->removed.push_back(action);
    }
    return true;
}

void TickUpdateMgr::StopCursors(const ActionList* list) {
    for (Cursor* cursor : cursors) {
        if (cursor->list == list)
            cursor->list = nullptr;
    }
}

void TickUpdateMgr::Init() {
    BaseMonoMgr<TickUpdateMgr>::Init();
}

// An entry appended during the pass is spent when the pass has already reached an equal one (every entry before
// the cursor has been run or passed over) or has seen an equal one removed.
bool TickUpdateMgr::SpentInPass(const ActionList& list, const Cursor& cursor) {
    const auto end = list.begin() + cursor.index;
    const Action& action = list[static_cast<std::size_t>(cursor.index)];
    return std::find(list.begin(), end, action) != end ||
           std::find(cursor.removed.begin(), cursor.removed.end(), action) != cursor.removed.end();
}

void TickUpdateMgr::RunList(ActionList& list, bool guarded) {
    Cursor cursor{&list, 0, static_cast<std::ptrdiff_t>(list.size()), {}};
    cursors.push_back(&cursor);
    // Takes the cursor off on every way out, exceptions included, since cursors would otherwise
    // keep a pointer to a dead local.
    struct Unregister {
        std::vector<Cursor*>& cursors;
        Cursor* cursor;
        ~Unregister() { cursors.erase(std::find(cursors.begin(), cursors.end(), cursor)); }
    } unregister{cursors, &cursor};

    for (; cursor.list && cursor.index < static_cast<std::ptrdiff_t>(list.size()); ++cursor.index) {
        // With A and B, A removing and re-adding itself leaves B, A and moves added from 2 to 1; B
        // runs at 0, then A at 1 is found in removed and waits for the next pass.
        if (cursor.index >= cursor.added && SpentInPass(list, cursor))
            continue;
        // Copied because the handler may grow or shrink the list, which would leave a reference
        // dangling.
        const Action action = list[static_cast<std::size_t>(cursor.index)];
        if (!guarded) {
            action();
            continue;
        }
        try {
            action();
        } catch (const std::exception& e) {
            LogUtil::LogError(e);
        }
    }
}

void TickUpdateMgr::RunSlots(Slots& slots) {
    // Each slot is read when the loop reaches it, so a handler added to a later slot still runs in
    // this step, while one added to a slot already passed waits for the next.
    for (auto& slot : slots) {
        // Held here so that the list outlives its own emptying and release by a handler.
        const std::shared_ptr<ActionList> list = slot;
        if (list)
            RunList(*list, true);
    }
}

void TickUpdateMgr::Update() {
    RunList(generalList, false);
    RunSlots(updatesList);
}

void TickUpdateMgr::LateUpdate() {
    RunSlots(lateUpdatesList);
}

void TickUpdateMgr::FixedUpdate() {
    RunSlots(fixedUpdatesList);
}

void TickUpdateMgr::ReleaseSlots(Slots& slots) {
    for (auto& slot : slots) {
        if (!slot)
            continue;
        StopCursors(slot.get());
        ActionListPool::Release(std::move(slot));
        slot.reset();
    }
}

void TickUpdateMgr::OnDestroy() {
    BaseMonoMgr<TickUpdateMgr>::OnDestroy();
    StopCursors(&generalList);
    generalList.clear();
    ReleaseSlots(updatesList);
    ReleaseSlots(lateUpdatesList);
    ReleaseSlots(fixedUpdatesList);
}
