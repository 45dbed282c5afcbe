/*
 * Plays a timeline by letting a tween move a playhead. Each step the player turns its ratio into a
 * time, has the transition place the tracks' targets for it, then runs the hooks of the labels
 * crossed since the last step. The player and its transition refer to each other, so every ending
 * first detaches the player and then drops it. Hooks and completions may stop or replay the
 * transition from inside these calls, and the code rechecks the current run after them.
 */
#include "platform/toolkit/Transition.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/toolkit/GComponent.h"
#include "platform/tween/Tweens.h"

namespace toolkit {

// Drives a transition's playhead from the tween runner.
class TransitionPlayer : public tween::Tween {
public:
    // The playhead moves linearly because each track applies its own easing.
    TransitionPlayer(Transition* transition, float duration) : Tween(duration), transition_(transition) {
        ease_ = tween::Ease::Linear;
    }
    void Detach() { transition_ = nullptr; }

protected:
    void Apply(float ratio) override {
        if (!transition_)
            return;
        Transition* t = transition_;
        // With a duration of 2, a step from 1.8 to 0.2 of the next pass first runs labels after
        // 1.8 up to 2, then those from the start up to 0.2.
        if (currentLoop_ != loop_) {
            // The playhead wrapped: the rest of the last pass first, the labels at its end included.
            loop_ = currentLoop_;
            const float from = last_;
            // A start of -1 lies before every time from 0 on, so a label at 0 counts as passed.
            last_ = -1;
            // Keeps this player alive while a hook may stop or replay the transition and release
            // it.
            const tween::TweenPtr self = shared_from_this();
            t->PassLabels(from, duration_);
            if (transition_ != t || !IsActive())
                return;
        }
        const float time = ratio * duration_;
        const float from = last_;
        last_ = time;
        // Values go first, so hooks find the children already placed for the new time.
        t->ShowAt(time);
        t->PassLabels(from, time);
    }

private:
    Transition* transition_;
    int32_t loop_ = 0;
    float last_ = -1;
};

Transition::Transition(GComponent* owner, std::string name, float duration)
    : owner_(owner), name_(std::move(name)), duration_(std::max(0.0f, duration)) {}

// The player and its completion hold a raw pointer to this transition, so the run must end before
// it goes.
Transition::~Transition() {
    Stop();
}

void Transition::AddLabel(TransitionLabel label) {
    labels_.push_back(std::move(label));
    // The stable sort keeps labels of equal time in the order they were added.
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const TransitionLabel& a, const TransitionLabel& b) { return a.time < b.time; });
}

void Transition::AddTrack(TransitionTrack track) {
    tracks_.push_back(std::move(track));
}

void Transition::Play(std::function<void()> onComplete) {
    Play(1, 0, std::move(onComplete));
}

void Transition::Play(int32_t times, float delay, std::function<void()> onComplete) {
    // A run still in progress ends here without its completion being called.
    Stop();
    auto player = tween::Tweens::Make<TransitionPlayer>(this, duration_);
    player->SetLoops(times == 0 ? 1 : times).SetDelay(delay).SetUpdate(ignoreEngineTimeScale_).SetTarget(owner_);
    player->OnComplete([this, done = std::move(onComplete)] {
        // The completion may play the transition again: release this run first.
        if (auto* p = dynamic_cast<TransitionPlayer*>(player_.get()))
            p->Detach();
        // Cleared before the callback, so playing() reads false inside it and a replay there is
        // not wiped afterwards.
        player_.reset();
        if (done)
            done();
    });
    player_ = player;
}

void Transition::Stop() {
    if (!player_)
        return;
    // Taken out of the member first, so the transition already counts as stopped while the tween
    // is killed.
    tween::TweenPtr player = std::move(player_);
    if (auto* p = dynamic_cast<TransitionPlayer*>(player.get()))
        p->Detach();
    player->Kill(false);
}

bool Transition::playing() const {
    return player_ && player_->IsActive();
}

// The label must have been added beforehand. A name holds one hook, so setting another replaces
// it.
void Transition::SetHook(const std::string& label, std::function<void()> action) {
    const bool known =
        std::any_of(labels_.begin(), labels_.end(), [&](const TransitionLabel& l) { return l.name == label; });
    if (!known) {
        engine::Debug::LogError("[Transition]" + name_ + ": no label named " + label);
        return;
    }
    std::erase_if(hooks_, [&](const auto& h) { return h.first == label; });
    if (action)
        hooks_.emplace_back(label, std::move(action));
}

// Only the first track with this label changes. A single value sets the start and keeps the end;
// an empty list changes nothing.
void Transition::SetValue(const std::string& label, const std::vector<float>& values) {
    for (TransitionTrack& t : tracks_) {
        if (t.label != label)
            continue;
        if (!values.empty())
            t.from = values[0];
        if (values.size() > 1)
            t.to = values[1];
        return;
    }
    engine::Debug::LogError("[Transition]" + name_ + ": no keyframe labelled " + label);
}

// Tracks that have not begun leave their target alone, and finished ones hold their end value. If
// two act on the same property, the later in the list wins.
void Transition::ShowAt(float time) {
    for (const TransitionTrack& t : tracks_) {
        if (time < t.time)
            continue;
        GObject* target = t.target.empty() ? owner_ : (owner_ ? owner_->GetChild(t.target) : nullptr);
        if (!target || target->isDisposed())
            continue;
        // A track from 0 to 100 starting at 0.5 and lasting 1 is a quarter through at 0.75, which
        // is 25 when linear. Zero duration jumps straight to the end value.
        const float p = t.duration > 0 ? std::min(1.0f, (time - t.time) / t.duration) : 1.0f;
        const float v = t.from + (t.to - t.from) * tween::Evaluate(t.ease, p);
        switch (t.property) {
            case TransitionProperty::X:
                target->SetX(v);
                break;
            case TransitionProperty::Y:
                target->SetY(v);
                break;
            case TransitionProperty::Scale:
                target->SetScale(v, v);
                break;
            case TransitionProperty::Alpha:
                target->SetAlpha(v);
                break;
            case TransitionProperty::Rotation:
                target->SetRotation(v);
                break;
        }
    }
}

void Transition::PassLabels(float from, float to) {
    // Labels by time; each hook looked up again after every call, since a hook may stop, replay or re-hook.
    const tween::TweenPtr run = player_;
    for (size_t i = 0; i < labels_.size(); ++i) {
        const TransitionLabel& label = labels_[i];
        // Open at the start and closed at the end, so a label exactly on a step's time runs in
        // that step and not again in the next.
        if (!(label.time > from && label.time <= to))
            continue;
        const auto it =
            std::find_if(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h.first == label.name; });
        if (it == hooks_.end())
            continue;
        // Copied, because the hook may replace or clear itself while running.
        auto action = it->second;
        action();
        if (player_ != run || !run || !run->IsActive())
            return;
    }
}

}  // namespace toolkit
