/*
 * Runs a video as a one-shot object: Init builds the player, Play sets the address and starts a
 * coroutine, and EndEvent finishes. Normal completion, a player error, a missing Init and running
 * in the editor all end in EndEvent, so the end action runs in each of these cases. Init must come
 * before Play.
 */
#include "services/audio/VideoPlayerComponent.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "services/prefs/PathUtil.h"

void VideoPlayerComponent::Init(engine::Camera* camera, std::function<void()> onEnd) {
    engine::VideoPlayer* player = gameObject()->AddComponent<engine::VideoPlayer>();
    player->source = engine::VideoSource::Url;
    player->playOnAwake = false;
    player->waitForFirstFrame = false;
    player->isLooping = false;
    player->playbackSpeed = PlaybackSpeed;
    player->renderMode = engine::VideoRenderMode::CameraFarPlane;
    player->targetCamera = camera;
    player->targetCameraAlpha = 1;
    player->aspectRatio = engine::VideoAspectRatio::FitInside;
    player->audioOutputMode = engine::VideoAudioOutputMode::None;
    videoPlayer = player;
    onEndFunc = std::move(onEnd);
}

void VideoPlayerComponent::Play(const std::string& videoClipName) {
    // Nothing is played in the editor, but the end action still runs, so the calling flow
    // continues.
    if (engine::Application::isEditor()) {
        EndEvent();
        return;
    }
    if (!videoPlayer) {
        LogUtil::LogError("[VideoPlayerComponent]Play before Init; nothing to play");
        EndEvent();
        return;
    }
    videoPlayer->url = PathUtil::StreamingAssetsPath() + "video/" + videoClipName;
    StartCoroutine(Playing());
}

engine::Routine VideoPlayerComponent::Playing() {
    // The error handler holds a checked reference, because the player may report an error after
    // this component is gone.
    const engine::Ref<VideoPlayerComponent> self = this;
    const engine::Ref<engine::VideoPlayer> player = videoPlayer;
    player->AddErrorReceived([self](engine::VideoPlayer* p, const std::string& message) {
        if (VideoPlayerComponent* live = self.Get())
            live->OnErrorReceived(p, message);
    });
    player->Prepare();
    // An error during preparation sets ended through EndEvent; the loop then stops and the routine
    // returns without ending twice.
    while (player && !ended && !player->isPrepared())
        co_await engine::WaitForNextFrame();
    if (!player || ended)
        co_return;
    player->Play();
    while (player && player->isPlaying())
        co_await engine::WaitForNextFrame();
    co_await engine::WaitForNextFrame();
    EndEvent();
}

void VideoPlayerComponent::EndEvent() {
    // Every ending runs once: an error during the routine's last wait must not end it twice.
    if (ended)
        return;
    // Set before the end action, so a call back into EndEvent from there returns at once.
    ended = true;
    if (engine::VideoPlayer* player = videoPlayer.Get())
        player->Stop();
    if (onEndFunc)
        onEndFunc();
    // Comes last, because the end action still needs this component's members.
    engine::Destroy(gameObject());
}

void VideoPlayerComponent::OnErrorReceived(engine::VideoPlayer*, const std::string& message) {
    LogUtil::LogError("[VideoPlayerComponent]Error:" + message);
    EndEvent();
}
