#pragma once
// Audio: a listener and sources that play clips. Nothing is heard; every start is recorded in AudioLog with
// its source, clip and the real time at which it begins, so tests read what played, where and when.
//
// A source plays until its clip's length has passed in real (unscaled) time, unless it loops: the time scale
// does not slow sound. A delayed play begins `delay` real seconds after the call. Pause keeps the position;
// UnPause carries on from it. A disabled source (or one on an inactive object) neither starts nor counts as
// playing; its position is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;

    bool isPlaying() const;
    void Play();
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    void Stop();
    // The position in samples of the clip: 0 when stopped, kept while paused.
    int32_t timeSamples() const;

    void OnEnable() override;

private:
    double Elapsed() const;  // real seconds played of the current run
    void Begin(double at);

    enum class State : uint8_t { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    double startedAt_ = 0;    // real time the current run began (or will begin)
    double pausedAfter_ = 0;  // seconds played when paused
    bool woke_ = false;
};

struct AudioPlay {
    int32_t sourceId;  // the source's instance id
    std::string sourceObject;
    std::string clip;
    double at;  // real time the sound begins
    float volume;
    bool loop;
};

struct AudioLog {
    static std::vector<AudioPlay>& Plays();
    static void Clear() { Plays().clear(); }
};

}  // namespace engine
