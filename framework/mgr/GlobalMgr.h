#pragma once
// The registry of managers: each is registered once, and every pass walks them in registration order,
// at start-up and at shut-down alike.
#include <memory>
#include <vector>

#include "framework/mgr/IMgr.h"
#include "framework/mgr/Singleton.h"

namespace engine {
struct ObjectControl;
}

class GlobalMgr : public Singleton<GlobalMgr> {
public:
    // Appends mgr unless it is already registered.
    void AddMgr(IMgr* mgr);
    // Logs "[GlobalMgr]StartUp Start", runs Init on every manager, then StartUp on every manager, and logs
    // "[GlobalMgr]StartUp End". An error in a step is not caught: it ends the pass.
    void StartUp();
    // DisposeBefore on every manager, then Dispose on every manager, then destroys the "[Manager]" root with
    // every component manager under it, and empties the list.
    void DisposeAllMgr();
    void Dispose() override;

    // The registered managers in registration order.
    std::vector<IMgr*> AllMgr() const;

private:
    struct Entry {
        IMgr* mgr;
        // Set for a component manager: its engine object's life, so that a manager whose object has already
        // been released is skipped instead of being called.
        std::shared_ptr<engine::ObjectControl> control;
    };

    static bool Alive(const Entry& entry);

    std::vector<Entry> allMgr;
};
