#pragma once
// Routines: C++20 coroutines that resume across frames, started on a behaviour.
//
//   engine::Routine Blink(engine::Ref<engine::GameObject> go) {
//       co_await engine::WaitForSeconds(0.5f);      // game seconds: still while the time scale is 0
//       co_await engine::WaitForSecondsRealtime(1); // real seconds
//       co_await engine::WaitForNextFrame();
//       co_await engine::WaitForEndOfFrame();
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await Other();                            // runs Other as a nested routine and waits for it
//       co_await someHandle;                         // waits for a routine started elsewhere
//       co_await operation;                          // anything with IsDone() (or a pointer to one)
//   }
//   engine::RoutineHandle h = behaviour->StartCoroutine(Blink(go));
//
// Nothing runs until the routine is started; its first stretch runs inside the start call. Waits resume in
// the frame's routine step in start order (end-of-frame waits in the end-of-frame step). A routine stops
// when stopped, when its behaviour is destroyed or its object deactivated; its frame (and every local in it)
// is destroyed then. An exception leaving a routine is logged and ends that routine only.
// Parameters are copied into the coroutine frame; never capture references to locals of the caller, and
// prefer Ref<T> over raw pointers for objects that may be destroyed while the routine waits.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Routine;
class RoutineHandle;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, FixedUpdate, Condition, Routine };

struct RoutineCore : std::enable_shared_from_this<RoutineCore> {
    std::coroutine_handle<> handle;
    std::exception_ptr* error = nullptr;  // the promise's slot, valid while the handle lives
    Behaviour* owner = nullptr;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    bool resumeWhen = true;
    std::shared_ptr<RoutineCore> target;  // the routine awaited
    bool ownsTarget = false;              // a nested routine stops with the one awaiting it
    std::vector<std::weak_ptr<RoutineCore>> waiters;
};

// Records the wait of the routine whose frame is `core` (the suspension itself is the coroutine's).
void SuspendOn(RoutineCore* core, WaitKind kind, double seconds = 0);
void SuspendOnCondition(RoutineCore* core, std::function<bool()> condition, bool resumeWhen);
// Starts `child` as a nested routine of `parent`; true when the parent must suspend until it ends.
bool SuspendOnNested(RoutineCore* parent, Routine child);
bool SuspendOnRoutine(RoutineCore* waiter, const std::shared_ptr<RoutineCore>& target);

template <typename T>
concept HasIsDone = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <typename T>
concept PointsToIsDone = requires(const T& t) {
    { t->IsDone() } -> std::convertible_to<bool>;
};

}  // namespace detail

// Base of the wait instructions; they are plain values and may be shared (a static wait can be awaited
// by any number of routines).
struct WaitInstruction {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        detail::RoutineCore* core = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <typename A>
        decltype(auto) await_transform(A&& awaited);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed or already started routine.
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started routine. Copies refer to the same routine; an empty handle refers to none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineCore> core) : core_(std::move(core)) {}

    // Finished, stopped, or never started.
    bool IsDone() const { return !core_ || core_->done; }
    bool IsRunning() const { return !IsDone(); }
    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const RoutineHandle& other) const { return core_ == other.core_; }
    const std::shared_ptr<detail::RoutineCore>& Core() const { return core_; }

private:
    std::shared_ptr<detail::RoutineCore> core_;
};

// Resumes in the next frame's routine step.
struct WaitForNextFrame : WaitInstruction {
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().core, detail::WaitKind::NextFrame); }
};

// Resumes in the first routine step of a later frame whose game time has reached now + seconds.
struct WaitForSeconds : WaitInstruction {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise().core, detail::WaitKind::GameTime, seconds);
    }
};

// As WaitForSeconds on the unscaled clock.
struct WaitForSecondsRealtime : WaitInstruction {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise().core, detail::WaitKind::RealTime, seconds);
    }
};

// Resumes in this frame's end-of-frame step (the next frame's, when that step has already begun).
struct WaitForEndOfFrame : WaitInstruction {
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().core, detail::WaitKind::EndOfFrame); }
};

// Resumes after the next fixed step.
struct WaitForFixedUpdate : WaitInstruction {
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().core, detail::WaitKind::FixedUpdate); }
};

// Checked in the routine step of each later frame; resumes when the predicate returns true.
struct WaitUntil : WaitInstruction {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const { detail::SuspendOnCondition(h.promise().core, predicate, true); }
};

// Checked in the routine step of each later frame; resumes when the predicate returns false.
struct WaitWhile : WaitInstruction {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const { detail::SuspendOnCondition(h.promise().core, predicate, false); }
};

namespace detail {

struct NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return SuspendOnNested(h.promise().core, std::move(child)); }
    void await_resume() const noexcept {}
};

struct HandleAwaiter {
    std::shared_ptr<RoutineCore> target;
    bool await_ready() const noexcept { return !target || target->done; }
    bool await_suspend(Routine::Handle h) { return SuspendOnRoutine(h.promise().core, target); }
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> isDone;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { SuspendOnCondition(h.promise().core, std::move(isDone), true); }
    void await_resume() const noexcept {}
};

}  // namespace detail

template <typename A>
decltype(auto) Routine::promise_type::await_transform(A&& awaited) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_base_of_v<WaitInstruction, D>) {
        return static_cast<A&&>(awaited);
    } else if constexpr (std::is_same_v<D, Routine>) {
        static_assert(!std::is_lvalue_reference_v<A>, "co_await a Routine by value: co_await Child() or std::move");
        return detail::NestedAwaiter{std::move(awaited)};
    } else if constexpr (std::is_same_v<D, RoutineHandle>) {
        return detail::HandleAwaiter{awaited.Core()};
    } else if constexpr (detail::PointsToIsDone<D>) {
        D op = awaited;
        return detail::ConditionAwaiter{[op] { return static_cast<bool>(op->IsDone()); }};
    } else if constexpr (detail::HasIsDone<D>) {
        // The operand lives until the end of the co_await expression, which spans the wait.
        const D* op = &awaited;
        return detail::ConditionAwaiter{[op] { return static_cast<bool>(op->IsDone()); }};
    } else {
        static_assert(std::is_base_of_v<WaitInstruction, D>,
                      "a routine can await waits, routines, handles and "
                      "operations with IsDone()");
    }
}

}  // namespace engine
