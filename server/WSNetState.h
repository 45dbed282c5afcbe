#pragma once
// The connection and login state of the game-server link. The reconnect window shows the state's name.
#include <cstdint>

enum class WSNetState : int32_t {
    None = 0,
    NoNetwork = 1,
    Connecting = 2,
    Connected = 3,
    Closed = 4,
    Exception = 5,
    Logining = 6,
    LoginSuccess = 7,
    LoginFailed_MustDelay = 8,
    SendLoginError = 9,
    PreferencesParseError = 10,
    ConfigParseError = 11,
    NeedUpdate = 12,
    MustUpdate = 13,
    RequestConfiging = 14,
};
