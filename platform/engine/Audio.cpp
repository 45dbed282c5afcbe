/*
 * Playback is clock arithmetic: a run is stored as a start time on the unscaled clock, and
 * position and completion are worked out from it when asked. Play and PlayDelayed both go through
 * Begin, which also logs the start; UnPause resumes without a log entry. A clip that runs out
 * leaves the state at Playing, so isPlaying compares the elapsed time with the clip's length.
 */
#include "platform/engine/Audio.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace engine {

namespace {

double Now() {
    return Time::UnscaledTimeAsDouble();
}

}  // namespace

std::vector<AudioPlay>& AudioLog::Plays() {
    static std::vector<AudioPlay> plays;
    return plays;
}

void AudioSource::OnEnable() {
    // The flag is set even when nothing plays, so a clip assigned later is not started by enabling
    // again.
    if (!woke_) {
        woke_ = true;
        if (playOnAwake && clip)
            Play();
    }
}

// Negative while a delayed start waits: 0.5 s after PlayDelayed(2) it gives -1.5.
double AudioSource::Elapsed() const {
    switch (state_) {
        case State::Stopped:
            return 0;
        case State::Paused:
            return pausedAfter_;
        case State::Playing:
            return Now() - startedAt_;
    }
    return 0;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !clip || !isActiveAndEnabled())
        return false;
    const double elapsed = Elapsed();
    if (elapsed < -kTimeTolerance)
        return true;  // a delayed start still waiting counts as playing, as the engine reports it
    return loop || elapsed < static_cast<double>(clip->length()) - kTimeTolerance;
}

void AudioSource::Begin(double at) {
    if (!clip || !isActiveAndEnabled())
        return;
    state_ = State::Playing;
    startedAt_ = at;
    AudioLog::Plays().push_back(
        {GetInstanceID(), gameObject() ? gameObject()->name() : std::string(), clip->name(), at, volume, loop});
}

void AudioSource::Play() {
    Begin(Now());
}

void AudioSource::PlayDelayed(float delay) {
    Begin(Now() + static_cast<double>(delay < 0 ? 0 : delay));
}

void AudioSource::Pause() {
    if (state_ != State::Playing)
        return;
    pausedAfter_ = Elapsed();
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused || !clip)
        return;
    state_ = State::Playing;
    // Backdates the start so Elapsed carries on: paused after 3 s and resumed at 10 gives a start
    // of 7.
    startedAt_ = Now() - pausedAfter_;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    pausedAfter_ = 0;
}

int32_t AudioSource::timeSamples() const {
    if (!clip)
        return 0;
    double elapsed = Elapsed();
    if (elapsed < 0)
        return 0;
    const double length = clip->length();
    if (length <= 0)
        return 0;
    if (loop) {
        elapsed = std::fmod(elapsed, length);
    } else if (elapsed > length) {
        elapsed = length;
    }
    return static_cast<int32_t>(elapsed * clip->frequency());
}

}  // namespace engine
