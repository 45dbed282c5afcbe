#pragma once
// The platform channel's rewarded-video entry as the dialog buttons use it. Until the advertising policy is
// in the program no video is ever ready: the callback hears false at once. Tests script the answer.
#include <functional>
#include <string>

class ChannelMgr {
public:
    using VideoCallback = std::function<void(bool success)>;
    using VideoAnswer = std::function<void(const VideoCallback& callback, const std::string& param)>;

    static ChannelMgr& Instance() {
        static ChannelMgr instance;
        return instance;
    }

    // Asks for a rewarded video labelled `param` for analytics; `callback` hears whether it was watched.
    void ShowRWVideoAd(const VideoCallback& callback, const std::string& param) {
        if (videoAnswer) {
            videoAnswer(callback, param);
            return;
        }
        if (callback)
            callback(false);
    }

    // Replaces the "no video ready" answer; empty restores it.
    VideoAnswer videoAnswer;
};
