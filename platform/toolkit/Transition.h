#pragma once
// A transition of a component: a timeline of `duration` seconds with labels at times and tracks that move a
// child's x, y, scale, alpha or rotation from one value to another along an easing curve. Play runs it `times`
// times (-1: without end) after `delay`, then calls the completion; Stop leaves every child where it stands and
// calls no completion. Hooks set on labels run as the playhead passes them, in time order, once per pass.
// A transition of duration 0 completes in the next frame's tween step. It runs on game time unless set to
// real time, and stops when its component is disposed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/GObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace toolkit {

enum class TransitionProperty : int32_t { X, Y, Scale, Alpha, Rotation };

struct TransitionLabel {
    std::string name;
    float time = 0;
};

struct TransitionTrack {
    std::string target;  // a child's name; empty: the component itself
    TransitionProperty property = TransitionProperty::X;
    float time = 0;
    float duration = 0;
    float from = 0;
    float to = 0;
    tween::Ease ease = tween::Ease::Linear;
    std::string label;  // names the track for SetValue
};

class Transition {
public:
    Transition(GComponent* owner, std::string name, float duration);
    ~Transition();

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    GComponent* owner() const { return owner_; }
    void AddLabel(TransitionLabel label);
    void AddTrack(TransitionTrack track);
    const std::vector<TransitionLabel>& labels() const { return labels_; }
    const std::vector<TransitionTrack>& tracks() const { return tracks_; }

    void Play(std::function<void()> onComplete = {});
    void Play(int32_t times, float delay, std::function<void()> onComplete = {});
    void Stop();
    bool playing() const;
    // Runs `action` whenever the playhead passes `label`; null clears it. Unknown labels are logged.
    void SetHook(const std::string& label, std::function<void()> action);
    // Sets the values of the track named `label`: from, then to when given.
    void SetValue(const std::string& label, const std::vector<float>& values);
    void SetIgnoreEngineTimeScale(bool value) { ignoreEngineTimeScale_ = value; }
    bool invalidateBatchingEveryFrame() const { return invalidateBatchingEveryFrame_; }
    void SetInvalidateBatchingEveryFrame(bool value) { invalidateBatchingEveryFrame_ = value; }

private:
    friend class TransitionPlayer;
    void ShowAt(float time);
    void PassLabels(float from, float to);

    GComponent* owner_;
    std::string name_;
    float duration_;
    std::vector<TransitionLabel> labels_;
    std::vector<TransitionTrack> tracks_;
    std::vector<std::pair<std::string, std::function<void()>>> hooks_;
    tween::TweenPtr player_;
    bool ignoreEngineTimeScale_ = false;
    bool invalidateBatchingEveryFrame_ = false;
};

}  // namespace toolkit
