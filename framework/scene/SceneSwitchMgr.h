#pragma once
// Runs the waits that follow a scene entry as routines on its component: one frame after the first entry; after a
// switch 100 ms of game time, the clean-up of the dynamic cache and the engine's unloading of unreferenced assets.
#include <any>
#include <cstdint>
#include <functional>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Routine.h"

class SceneSwitchMgr : public BaseMonoMgr<SceneSwitchMgr> {
public:
    using LoadCallBack = std::function<void(const std::any& param)>;

    void SwitchInitialScene(int32_t idx, LoadCallBack loadHandler, const std::any& param);
    void SwitchScene(int32_t idx, LoadCallBack loadHandler, const std::any& param);

private:
    static engine::Routine OnLoadInitialScene(int32_t idx, LoadCallBack loadHandler, std::any param);
    static engine::Routine OnLoadScene(int32_t idx, LoadCallBack loadHandler, std::any param);
};
