#include "framework/scene/SceneMgr.h"

#include "framework/log/LogUtil.h"

void SceneMgr::InitialMain(const std::any& param) {
    requests.push_back(Request{true, DefaultMainSceneIdx, param});
}

void SceneMgr::SwitchScene(int32_t sceneIdx, const std::any& param) {
    LogUtil::LogFormat("[SceneMgr]Switch Scene To {0} Idx", sceneIdx);
    requests.push_back(Request{false, sceneIdx, param});
}
