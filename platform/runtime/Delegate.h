#pragma once
// A callable comparable by owner and handler, for listeners that are later removed by identity.
//
//   auto d = runtime::Delegate<void(int)>::Bind<&LoginCtrl::OnLogin>(this);
//   auto f = runtime::Delegate<void(int)>::Function<&FreeHandler>();
//   auto l = runtime::Delegate<void(int)>::Lambda(this, [](int) { ... });
//
// Two delegates are equal when they have the same owner and the same handler. A member or free-function
// delegate is two pointers wide and copies without allocating; a lambda delegate shares its function object,
// so its copies compare equal to it and to nothing else.
#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime/Exceptions.h"

namespace runtime {

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <auto Method, typename C>
    static Delegate Bind(C* owner) {
        Delegate d;
        d.owner_ = const_cast<void*>(static_cast<const void*>(owner));
        d.key_ = &kTag<Method>;
        d.thunk_ = [](void* self, const void*, Args... args) -> R {
            return (static_cast<C*>(self)->*Method)(std::forward<Args>(args)...);
        };
        return d;
    }

    template <auto Fn>
    static Delegate Function() {
        Delegate d;
        d.key_ = &kTag<Fn>;
        d.thunk_ = [](void*, const void*, Args... args) -> R { return Fn(std::forward<Args>(args)...); };
        return d;
    }

    template <typename F>
    static Delegate Lambda(const void* owner, F&& f) {
        Delegate d;
        d.owner_ = const_cast<void*>(owner);
        d.fn_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(f));
        d.key_ = d.fn_.get();
        d.thunk_ = [](void*, const void* key, Args... args) -> R {
            return (*static_cast<const std::function<R(Args...)>*>(key))(std::forward<Args>(args)...);
        };
        return d;
    }

    R operator()(Args... args) const {
        if (!thunk_)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        return thunk_(owner_, key_, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return thunk_ != nullptr; }
    bool operator==(const Delegate& other) const { return owner_ == other.owner_ && key_ == other.key_; }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

    const void* Owner() const { return owner_; }

private:
    template <auto Handler>
    static constexpr char kTag = 0;

    void* owner_ = nullptr;
    const void* key_ = nullptr;
    R (*thunk_)(void*, const void*, Args...) = nullptr;
    std::shared_ptr<std::function<R(Args...)>> fn_;
};

}  // namespace runtime
