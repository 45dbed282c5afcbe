#pragma once
// Where the login opens the application-update windows. Until the update windows are part of the program,
// both calls are recorded and logged; the optional window's closing action waits in pendingClose until
// CloseNeedUpdateUI runs it, as closing the window would.
#include <functional>
#include <memory>
#include <vector>

#include "server/proto/S2CProtos.h"

class LoginUpdateWindows {
public:
    static void ShowMustUpdateUI(const std::shared_ptr<::Update>& update);
    static void ShowNeedUpdateUI(const std::shared_ptr<::Update>& update, std::function<void()> onClose);
    // Runs and forgets the optional window's closing action.
    static void CloseNeedUpdateUI();

    // "must" or "need", one per window asked for.
    static inline std::vector<std::string> opened;
    static inline std::function<void()> pendingClose;
    static void Reset();
};
