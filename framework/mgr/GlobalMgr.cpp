/*
 * Runs the managers' life cycle as full passes over one list, so each step finishes for all live
 * managers before the next begins. The list holds plain pointers and does not own the managers.
 */
#include "framework/mgr/GlobalMgr.h"

#include <algorithm>

#include "framework/app/AppObjConst.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Object.h"

void GlobalMgr::AddMgr(IMgr* mgr) {
    if (!mgr)
        return;
    if (std::any_of(allMgr.begin(), allMgr.end(), [mgr](const Entry& e) { return e.mgr == mgr; }))
        return;
    // A cross-cast: it succeeds only for managers that are also engine objects. Plain managers get
    // no control block, and Alive then counts them as alive.
    auto* object = dynamic_cast<engine::Object*>(mgr);
    allMgr.push_back(Entry{mgr, object ? object->Control() : nullptr});
}

std::vector<IMgr*> GlobalMgr::AllMgr() const {
    std::vector<IMgr*> list;
    list.reserve(allMgr.size());
    for (const Entry& e : allMgr)
        list.push_back(e.mgr);
    return list;
}

bool GlobalMgr::Alive(const Entry& entry) {
    return !entry.control || entry.control->object != nullptr;
}

void GlobalMgr::StartUp() {
    LogUtil::Log("[GlobalMgr]StartUp Start");
    // The index and the size are read afresh each round, so a manager that registers another one
    // during its step cannot invalidate the loop, and the newcomer is reached in the same pass.
    for (std::size_t i = 0; i < allMgr.size(); ++i) {
        if (Alive(allMgr[i]))
            allMgr[i].mgr->Init();
    }
    for (std::size_t i = 0; i < allMgr.size(); ++i) {
        if (Alive(allMgr[i]))
            allMgr[i].mgr->StartUp();
    }
    LogUtil::Log("[GlobalMgr]StartUp End");
}

void GlobalMgr::DisposeAllMgr() {
    for (std::size_t i = 0; i < allMgr.size(); ++i) {
        if (Alive(allMgr[i]))
            allMgr[i].mgr->DisposeBefore();
    }
    for (std::size_t i = 0; i < allMgr.size(); ++i) {
        if (Alive(allMgr[i]))
            allMgr[i].mgr->Dispose();
    }
    // Must follow the Dispose pass, since the component managers live under this root.
    engine::Destroy(AppObjConst::ManagerGo.Get());
    allMgr.clear();
}

void GlobalMgr::Dispose() {
    Singleton<GlobalMgr>::Dispose();
    allMgr.clear();
    allMgr.shrink_to_fit();
}
