#pragma once
// Run-state flags of the application.

class AppGlobal {
public:
    // Set by a successful login; cleared when a login starts or the connection closes.
    static inline bool IsLoginSucceed = false;
    // Set once the main page is shown.
    static inline bool IsGameStart = false;
    static inline bool IsShowDisconnectionTips = true;
};
