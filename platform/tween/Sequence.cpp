/*
 * Lays tweens and callbacks on a timeline and plays them from a single playhead. The placing
 * methods set each track's start and keep duration_ long enough for the tracks. During play the
 * inherited Tween code turns elapsed time into a loop and a ratio; Apply turns the ratio back into
 * seconds and drives each track by its own local time.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace tween {

Sequence& Sequence::Append(const TweenPtr& track) {
    // Saved before Add, which lengthens duration_ through Refit. Appending spans of 1 and 2
    // seconds gives starts 0 and 1 and a duration of 3, and a Join then lands at 1.
    lastStart_ = duration_;
    Add(track, duration_);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& track) {
    Add(track, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& track) {
    Add(track, std::max(0.0f, atTime));
    return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& track) {
    if (!track)
        return *this;
    const float shift = track->Span();
    for (Track& t : tracks_)
        t.start += shift;
    lastStart_ = 0;
    Add(track, 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval is only length, with no track behind it; lastStart_ stays, so a later Join still
    // goes beside the last appended track.
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    const float shift = std::max(0.0f, seconds);
    for (Track& t : tracks_)
        t.start += shift;
    duration_ += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    tracks_.push_back(Track{nullptr, std::move(action), duration_});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> action) {
    tracks_.push_back(Track{nullptr, std::move(action), std::max(0.0f, atTime)});
    Refit();
    return *this;
}

// Ignores null, the sequence itself and a tween that already has an owner, so a tween is a track
// of one sequence at most.
void Sequence::Add(const TweenPtr& track, float start) {
    if (!track || track.get() == this || track->owner_)
        return;
    track->owner_ = this;
    tracks_.push_back(Track{track, {}, start});
    Refit();
}

// Only ever lengthens duration_, which keeps intervals added at the end.
void Sequence::Refit() {
    for (const Track& t : tracks_)
        duration_ = std::max(duration_, t.start + (t.tween ? t.tween->Span() : 0.0f));
}

bool Sequence::GotoTime(float time) {
    return Tween::GotoTime(time);
}

void Sequence::Apply(float ratio) {
    const bool backwards = loopType_ == LoopType::Yoyo && currentLoop_ % 2 == 1;
    // A new loop rearms the tracks, so callbacks and completions can fire again.
    if (currentLoop_ != playedLoop_) {
        playedLoop_ = currentLoop_;
        for (Track& t : tracks_)
            t.done = false;
    }
    const float time = ratio * duration_;
    // By index: a callback may append to the sequence; what it adds plays from the next step.
    const size_t count = tracks_.size();
    // IsActive() is checked on each pass because a callback may kill the sequence.
    for (size_t i = 0; i < count && IsActive(); ++i) {
        Track& t = tracks_[i];
        const float local = time - t.start;
        if (!t.tween) {
            if (local >= 0 && !t.done && !backwards) {
                // Set before the call, so a nested Apply can't fire the callback a second time.
                t.done = true;
                const auto action = t.callback;  // a copy: the call may end the sequence, which drops it
                if (action)
                    action();
            }
            continue;
        }
        const TweenPtr track = t.tween;  // the callbacks below may drop the sequence's hold
        // Skips killed tracks but not completed ones, which later loops must still move.
        if (!track->active_ && !track->completed_)
            continue;
        // A track not yet reached is left alone, so it reads its start values only when its turn
        // comes.
        if (local < 0 && !track->begun_)
            continue;
        const float span = track->Span();
        track->elapsed_ = std::clamp(local, 0.0f, span);
        track->GotoTime(track->elapsed_);
        // Indexed afresh instead of through t, because callbacks run by GotoTime may append tracks
        // and move the vector's elements.
        if (local >= span && !tracks_[i].done && !backwards) {
            tracks_[i].done = true;
            track->active_ = false;
            track->completed_ = true;
            track->FireComplete();
        }
    }
}

}  // namespace tween
