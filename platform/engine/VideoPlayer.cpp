/*
 * Models playback by the clock alone, without decoding video. Prepare reads the length from a JSON
 * sidecar, Play notes the unscaled start time, and isPlaying compares the elapsed time with the
 * length. Play does nothing until a frame after Prepare.
 */
#include "platform/engine/VideoPlayer.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"

namespace engine {

void VideoPlayer::Prepare() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path sidecar = url + ".video.json";
    length_ = 0;
    // A sidecar is enough by itself; without one the video file must exist, and the length stays
    // 0.
    if (fs::is_regular_file(sidecar, ec)) {
        std::ifstream in(sidecar);
        // Passing false makes bad JSON yield a discarded value instead of throwing, which the
        // is_object test then catches.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("length") && doc["length"].is_number())
            length_ = doc["length"].get<double>();
        else
            return RaiseError("Cannot read " + sidecar.string());
    } else if (!fs::is_regular_file(url, ec)) {
        return RaiseError("Cannot open " + url);
    }
    failed_ = false;
    preparing_ = true;
    preparedFrame_ = Time::FrameCount();
}

bool VideoPlayer::isPrepared() const {
    return preparing_ && !failed_ && Time::FrameCount() > preparedFrame_;
}

void VideoPlayer::Play() {
    if (!isPrepared())
        return;
    playing_ = true;
    startedAt_ = Time::UnscaledTimeAsDouble();
}

void VideoPlayer::Stop() {
    playing_ = false;
    preparing_ = false;
}

bool VideoPlayer::isPlaying() const {
    if (!playing_)
        return false;
    if (isLooping)
        return true;
    // At speed 2, 10 seconds last 5; zero or negative speeds count as 1.
    const double speed = playbackSpeed > 0 ? playbackSpeed : 1;
    return Time::UnscaledTimeAsDouble() - startedAt_ < length_ / speed - kTimeTolerance;
}

void VideoPlayer::RaiseError(const std::string& message) {
    failed_ = true;
    playing_ = false;
    // The copy lets a handler change the list while it is being called.
    const auto handlers = errorReceived_;
    for (const auto& handler : handlers)
        handler(this, message);
}

}  // namespace engine
