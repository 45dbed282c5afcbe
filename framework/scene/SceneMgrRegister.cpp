#include "framework/scene/SceneMgrRegister.h"

#include <memory>

#include "framework/scene/LobbyScene.h"
#include "framework/scene/SceneMgr.h"

// The gameplay scene joins before the lobby and the main scene after it, each with its own build.
void SceneMgrRegister::AutoRegisterScene() {
    SceneMgr& mgr = SceneMgr::Instance();
    mgr.AddScene(std::make_shared<LobbyScene>());
}
