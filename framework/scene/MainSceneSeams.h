#pragma once
// The least stand-ins of the analytics and crash-report services that the main scene, the login and the loading
// window call, until the subsystems that own them replace them. None invents a success: the analytics and
// crash-report calls are recorded, not delivered.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

// The analytics calls, recorded in order as "start:<key>", "end:<key>:<limit ms>:<log>", "delete:<key>",
// "send:<key>", "send:<key>:<param>", "fb:<key>", "adwords" (the install-referrer report) and
// "interstitial:Interstitial_fs_close". Only the latest kKeptEvents are kept, so a long run does not grow.
class ChannelMgr {
public:
    static ChannelMgr& Instance();
    void StartStatisticTimeEvent(const std::string& eventKey);
    void EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog);
    void DeleteStatisticTimeEvent(const std::string& eventKey);
    void SendStatisticEvent(const std::string& eventKey);
    // Recorded as "send:<key>:<param>".
    void SendStatisticEventWithParam(const std::string& eventKey, const std::string& param);
    void SendFBEvent(const std::string& key);
    void SendAdwords();
    // The interstitial after a closed panel, recorded as "interstitial:Interstitial_fs_close"; no ad is ever
    // ready yet, so `callBack` hears false at once.
    void ShowClosePanelInterstitialAd(const std::function<void(bool)>& callBack);
    static constexpr size_t kKeptEvents = 1000;
    std::deque<std::string> events;

    // A rewarded video labelled `param` for analytics; `callback` hears whether it was watched. No video is
    // ever ready yet: the callback hears false at once, unless a test scripts the answer in videoAnswer.
    using VideoCallback = std::function<void(bool success)>;
    using VideoAnswer = std::function<void(const VideoCallback& callback, const std::string& param)>;
    void ShowRWVideoAd(const VideoCallback& callback, const std::string& param) {
        if (videoAnswer)
            videoAnswer(callback, param);
        else if (callback)
            callback(false);
    }
    VideoAnswer videoAnswer;

private:
    void Record(std::string event);
};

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
