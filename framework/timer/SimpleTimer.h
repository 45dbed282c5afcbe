#pragma once
// One-shot delayed actions on game time, keyed by the action itself: adding an equal action again re-arms it.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/runtime/Delegate.h"

class SimpleTimer : public engine::Behaviour {
public:
    using Action = runtime::Delegate<void()>;

    // An interval of 0 or less runs the action at once; otherwise its due time becomes now + interval.
    void AddTimer(float interval, const Action& func);
    void RemoveTimer(const Action& func);
    void ClearAll();
    void Destroy();

    bool Contains(const Action& func) const;
    int32_t Count() const { return static_cast<int32_t>(mIntervalDic.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        Action action;
        float time;
    };

    Entry* Find(const Action& func);

    // In the order the actions were first armed.
    std::vector<Entry> mIntervalDic;
    std::vector<Action> triggers;
};
