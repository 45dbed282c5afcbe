#pragma once
// The static entry for the application update requests and for the reconnect window.
#include <functional>
#include <memory>

#include "server/proto/S2CProtos.h"

class AppHelper {
public:
    // The optional update window; cancelFunc runs when the player closes it.
    static void ShowNeedUpdateUI(const std::shared_ptr<::Update>& update, const std::function<void()>& cancelFunc);
    // The compulsory update window, without a close button.
    static void ShowMustUpdateUI(const std::shared_ptr<::Update>& update);
    // Asks for the reconnect window unless the player is logged in; while not connected it also starts a login
    // (unless one is held back) and shows the wait spinner.
    static void ShowReconnectUI();
};
