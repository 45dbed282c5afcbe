#include "framework/scene/SceneMgrRegister.h"

#include <memory>

#include "framework/scene/LobbyScene.h"
#include "framework/scene/MainScene.h"
#include "framework/scene/SceneMgr.h"

// The gameplay scene joins before the lobby, with its own build.
void SceneMgrRegister::AutoRegisterScene() {
    SceneMgr& mgr = SceneMgr::Instance();
    mgr.AddScene(std::make_shared<LobbyScene>());
    mgr.AddScene(std::make_shared<MainScene>());
}
