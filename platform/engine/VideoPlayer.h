#pragma once
// A video player that shows nothing: it records the settings it was given, is prepared in the frame after
// Prepare, and once played counts as playing for the declared length of its file divided by the playback speed,
// in real (unscaled) time. The length comes from "<url>.video.json" ({"length": seconds}) beside the file, else
// 0 when only the file exists. A URL naming neither raises the error event at Prepare; tests may raise it too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"

namespace engine {

enum class VideoSource : int32_t { VideoClip = 0, Url = 1 };
enum class VideoRenderMode : int32_t { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2 };
enum class VideoAspectRatio : int32_t { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3 };
enum class VideoAudioOutputMode : int32_t { None = 0, AudioSource = 1, Direct = 2 };

class VideoPlayer : public Behaviour {
public:
    using ErrorHandler = std::function<void(VideoPlayer*, const std::string&)>;

    VideoSource source = VideoSource::VideoClip;
    std::string url;
    bool playOnAwake = true;
    bool waitForFirstFrame = true;
    bool isLooping = false;
    float playbackSpeed = 1;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;

    void Prepare();
    bool isPrepared() const;
    void Play();
    void Stop();
    bool isPlaying() const;
    // The declared length of the prepared file in seconds.
    double length() const { return length_; }

    // Handlers of the error event, called in order with the player and the message.
    void AddErrorReceived(ErrorHandler handler) { errorReceived_.push_back(std::move(handler)); }
    void RaiseError(const std::string& message);

private:
    bool preparing_ = false;
    bool failed_ = false;
    int32_t preparedFrame_ = 0;
    double length_ = 0;
    bool playing_ = false;
    double startedAt_ = 0;
    std::vector<ErrorHandler> errorReceived_;
};

}  // namespace engine
