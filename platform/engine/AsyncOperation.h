#pragma once
// An engine operation that finishes in a later frame (the unloading of unused assets); a routine may co_await a
// pointer to it.
namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

private:
    friend class ResourceStore;
    bool done_ = false;
};

}  // namespace engine
