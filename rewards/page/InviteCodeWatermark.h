#pragma once
// A label with the player's invite code; from the game start on, also the app's version name and code, and "_test"
// in a debug build: "<code>_<version name>_v<version code>[_test]".
#include <any>

#include "framework/dispatcher/CtrlDispatcher.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Behaviour.h"

class InviteCodeWatermark : public engine::Behaviour {
public:
    InviteCodeWatermark() = default;
    // Not copied: a copy would share the listener or timer it keeps.
    InviteCodeWatermark(const InviteCodeWatermark&) = delete;

    engine::Ref<canvas::Text> inviteCodeText;

    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStart(const std::any& param);
    void Show(const std::string& text);
    CtrlDispatcher::OnEvent m_listener;
};
