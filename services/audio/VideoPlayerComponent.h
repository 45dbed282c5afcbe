#pragma once
// Plays one video from the streaming folder's "video/" on the far plane of a camera at 1.6 times speed, then
// stops, runs its end action and destroys its own object. An error is logged and ends it the same way.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/VideoPlayer.h"

class VideoPlayerComponent : public engine::Behaviour {
public:
    static constexpr float PlaybackSpeed = 1.6f;

    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::function<void()> onEndFunc;

    void Init(engine::Camera* camera, std::function<void()> onEnd);
    void Play(const std::string& videoClipName);
    void EndEvent();
    void OnErrorReceived(engine::VideoPlayer* player, const std::string& message);

private:
    engine::Routine Playing();
    bool ended = false;
};
