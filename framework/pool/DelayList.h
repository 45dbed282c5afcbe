#pragma once
// A list whose additions and removals wait until its owner applies them, so that the owner can walk the list
// while items ask to join or leave. T is a pointer (raw or shared) to an IDelayItem.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/pool/DelayItem.h"
#include "platform/runtime/Exceptions.h"

template <typename T>
class DelayList : public std::vector<T> {
public:
    // Queued for the next ApplyDelayCommand; the list itself is unchanged.
    void DelayAdd(T item) {
        delayAddList.push_back(std::move(item));
        m_AddDirty = true;
    }

    // Marks the item; it stays listed until the next ApplyDelayCommand.
    void DelayRemove(const T& item) {
        item->SetIsDestroyed(true);
        m_RemoveDirty = true;
    }

    // Removes at once the first element equal to the item at index.
    void DelayRemoveAt(int index) {
        if (index < 0 || static_cast<size_t>(index) >= this->size())
            throw runtime::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        T item = (*this)[static_cast<size_t>(index)];
        this->erase(std::find(this->begin(), this->end(), item));
    }

    // Removals first, then additions: an item added and marked before one apply is listed after it, still
    // marked, and leaves at a later apply that has removals to make.
    void ApplyDelayCommand() {
        if (m_RemoveDirty) {
            std::erase_if(*this, [](const T& item) { return item->IsDestroyed(); });
            m_RemoveDirty = false;
        }
        if (m_AddDirty) {
            this->insert(this->end(), delayAddList.begin(), delayAddList.end());
            delayAddList.clear();
            m_AddDirty = false;
        }
    }

    std::vector<T> delayAddList;

private:
    bool m_RemoveDirty = false;
    bool m_AddDirty = false;
};
