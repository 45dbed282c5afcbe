#pragma once
// A cancellation source and the tokens it hands out, for the asynchronous network operations of the engine.
// Cancel() runs every registered action once, in registration order; an action registered after the cancel runs
// at once. Main thread only.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    // Runs `action` when the source is cancelled (at once when it already is). A default token never cancels.
    void Register(std::function<void()> action) const {
        if (!state_)
            return;
        if (state_->cancelled)
            action();
        else
            state_->actions.push_back(std::move(action));
    }

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        std::vector<std::function<void()>> actions;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel() {
        if (state_->cancelled)
            return;
        state_->cancelled = true;
        std::vector<std::function<void()>> actions;
        actions.swap(state_->actions);
        for (auto& action : actions)
            action();
    }

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace engine
