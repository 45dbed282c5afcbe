#pragma once
// Restart, quit, and the entries into the main scene.
#include "framework/mgr/BaseMgr.h"

class GameMgr : public BaseMgr<GameMgr> {
public:
    void RestartGame();
    void QuitGame();
    // The first entry into scene 0, at the end of the first start-up.
    void InitialMain();
    // The switch to scene 0, at the end of a restart.
    void EnterMain();
    // The manager hears no message: both steps are empty.
    void AddListener();
    void RemoveListener();
};
