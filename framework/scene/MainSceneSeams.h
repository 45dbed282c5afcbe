#pragma once
// The least stand-in of the crash-report service that the main scene calls, until the subsystem that owns it
// replaces it. It invents no success: the set-up is recorded, not delivered.
#include <string>

// The crash-report set-up, recorded. The application ids are never logged.
class BuglySDK {
public:
    static void SetInfo(const std::string& ChannelName, const std::string& AppVersion, const std::string& User);
    // Takes the Android id (the platform this program stands in for); an empty id or one containing "No"
    // starts nothing.
    static void Init(const std::string& AppIDForAndroid, const std::string& AppIDForiOS);

    static inline std::string channelName;
    static inline std::string appVersion;
    static inline std::string user;
    static inline bool started = false;
    static inline std::string startedAppId;
    static void Reset();
};
