#pragma once
// A sequence: tweens and callbacks laid out on one timeline and played as one tween. Append places a track
// after everything so far, Join beside the last appended one, Insert at a given time, Prepend before
// everything (shifting the rest). Its duration is the end of its longest track. A track inside a sequence no
// longer runs on its own; its completion fires when the sequence's playhead passes its end.
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }

    Sequence& Append(const TweenPtr& track);
    Sequence& Join(const TweenPtr& track);
    Sequence& Insert(float atTime, const TweenPtr& track);
    Sequence& Prepend(const TweenPtr& track);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float atTime, std::function<void()> action);

    size_t TrackCount() const { return tracks_.size(); }

protected:
    void Apply(float ratio) override;
    bool GotoTime(float time) override;

private:
    friend class Tween;
    struct Track {
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
        float start = 0;
        bool done = false;  // this loop of the sequence has passed its end
    };
    void Add(const TweenPtr& track, float start);
    void Refit();

    std::vector<Track> tracks_;
    float lastStart_ = 0;
    int32_t playedLoop_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace tween
