#pragma once
// The badge service: the red-dot nodes by id, the listeners per id, and the ids of lit nodes kept in the device's
// preference store under "RedDotDispatcher_beforeRedDotRecords" (a JSON array of unsigned ints).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/DispatchTables.h"
#include "framework/mgr/Singleton.h"
#include "framework/reddot/RedDotData.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/OrderedMap.h"

class RedDotDispatcher : public Singleton<RedDotDispatcher> {
public:
    using OnRedDot = runtime::Delegate<void(const std::shared_ptr<RedDotData>&)>;

    static inline const std::string RecordsKey = "RedDotDispatcher_beforeRedDotRecords";

    // Loads the records unless the application is already quitting.
    RedDotDispatcher();

    // The node of this id; a new dark node when the id has none.
    std::shared_ptr<RedDotData> GetRedDot(uint32_t msgId);

    void AddListener(uint32_t msgId, const OnRedDot& listener);
    // Removes the first equal listener; an emptied list goes back to the pool and the id leaves the table.
    void RemoveListener(uint32_t msgId, const OnRedDot& listener);
    // A lone listener is called directly (its exception reaches the caller); several are called in order from a
    // pooled copy, each guarded and its exception logged.
    void Dispatch(const std::shared_ptr<RedDotData>& redDot);

    // Lights the node of every stored id, without notifying anybody and without parents. A missing entry does
    // nothing; one that does not read as a list of ids is logged and lights nothing.
    void ReadLocalData();
    // Stores the ids of all lit nodes, in table order.
    void WriteLocalData();

    // Forgets every listener; nodes and records stay.
    void Clear();
    void Dispose() override;

    const std::vector<uint32_t>& BeforeRedDotRecords() const { return m_beforeRedDotRecords; }

private:
    std::vector<uint32_t> m_beforeRedDotRecords;
    runtime::OrderedMap<uint32_t, std::shared_ptr<RedDotData>> m_redDotDict;
    // Listeners per id, kept and called by the framework's dispatch rules (only the normal table is used).
    struct Listeners : DispatchTables<uint32_t, std::shared_ptr<RedDotData>> {
        using DispatchTables::ClearTables;
        using DispatchTables::Deliver;
    };
    Listeners m_redDotMsgDict;
};
