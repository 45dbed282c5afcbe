/*
 * Starts one coroutine per request and calls the handler at its end, so the caller gets control
 * back before the completion is reported; the index takes no part in the work.
 */
#include "framework/scene/SceneSwitchMgr.h"

#include "services/engine/YieldConst.h"
#include "services/res/ResMgr.h"

void SceneSwitchMgr::SwitchInitialScene(int32_t idx, LoadCallBack loadHandler, const std::any& param) {
    StartCoroutine(OnLoadInitialScene(idx, std::move(loadHandler), param));
}

void SceneSwitchMgr::SwitchScene(int32_t idx, LoadCallBack loadHandler, const std::any& param) {
    StartCoroutine(OnLoadScene(idx, std::move(loadHandler), param));
}

// The handler and the parameter are taken by value: the routine outlives the call that started it,
// and a reference could dangle when it resumes.
engine::Routine SceneSwitchMgr::OnLoadInitialScene(int32_t, LoadCallBack loadHandler, std::any param) {
    co_await YieldConst::WaitForNextFrame;
    if (loadHandler)
        loadHandler(param);
}

engine::Routine SceneSwitchMgr::OnLoadScene(int32_t, LoadCallBack loadHandler, std::any param) {
    co_await YieldConst::WaitFor100ms;
    ResMgr& res = ResMgr::Instance();
    res.UnloadNullReferenceAssets();
    res.ClearDynamicCache();
    const std::shared_ptr<engine::AsyncOperation> unloading = res.GCAssets(true);
    co_await unloading;
    if (loadHandler)
        loadHandler(param);
}
