#pragma once
// The old and the new value of a changed preference.
#include <utility>

template <typename T>
class ChangeValue {
public:
    ChangeValue() = default;
    ChangeValue(T oldValue, T newValue) : oldValue(std::move(oldValue)), newValue(std::move(newValue)) {}

    T oldValue{};
    T newValue{};
};
