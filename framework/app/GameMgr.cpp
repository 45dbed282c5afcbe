/*
 * Forwards restart and quit to App and scene entry to SceneMgr, logging each request first.
 */
#include "framework/app/GameMgr.h"

#include <any>

#include "framework/app/App.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneMgr.h"

void GameMgr::RestartGame() {
    LogUtil::Log("[GameMgr]RestartGame");
    App::Restart();
}

void GameMgr::QuitGame() {
    LogUtil::Log("[GameMgr]QuitGame");
    App::Quit();
}

void GameMgr::InitialMain() {
    LogUtil::Log("[GameMgr]InitialMain");
    // The empty std::any means that no argument value goes to the scene; EnterMain does the same.
    SceneMgr::Instance().InitialMain(std::any());
}

void GameMgr::EnterMain() {
    LogUtil::Log("[GameMgr]EnterMain");
    SceneMgr::Instance().SwitchScene(SceneMgr::DefaultMainSceneIdx, std::any());
}

void GameMgr::AddListener() {}

void GameMgr::RemoveListener() {}
