/*
 * Turns a link state into text through one switch, with a numeric fallback after it.
 */
#include "server/WSNetStateName.h"

std::string WSNetStateName(WSNetState state) {
    // The switch has no default case, so a compiler that checks enum switches can report a state
    // added to WSNetState but not here; without its own case a new state would show as a bare
    // number.
    switch (state) {
        case WSNetState::None:
            return "None";
        case WSNetState::NoNetwork:
            return "NoNetwork";
        case WSNetState::Connecting:
            return "Connecting";
        case WSNetState::Connected:
            return "Connected";
        case WSNetState::Closed:
            return "Closed";
        case WSNetState::Exception:
            return "Exception";
        case WSNetState::Logining:
            return "Logining";
        case WSNetState::LoginSuccess:
            return "LoginSuccess";
        case WSNetState::LoginFailed_MustDelay:
            return "LoginFailed_MustDelay";
        case WSNetState::SendLoginError:
            return "SendLoginError";
        case WSNetState::PreferencesParseError:
            return "PreferencesParseError";
        case WSNetState::ConfigParseError:
            return "ConfigParseError";
        case WSNetState::NeedUpdate:
            return "NeedUpdate";
        case WSNetState::MustUpdate:
            return "MustUpdate";
        case WSNetState::RequestConfiging:
            return "RequestConfiging";
    }
    // Reached when no case matched, for example an integer 15 cast to WSNetState, which gives
    // "15".
    return std::to_string(static_cast<int32_t>(state));
}
