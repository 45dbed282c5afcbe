#pragma once
// The automatic registration of the scenes, in the order GamePlayScene (index 2), LobbyScene (1), MainScene (0).
class SceneMgrRegister {
public:
    static void AutoRegisterScene();
};
