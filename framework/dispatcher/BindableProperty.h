#pragma once
// A value that reports its changes: setting it through Value(v) to something else than it holds calls
// onValueChanged with the old and the new value; SetValue stores without a report.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/Format.h"

template <typename T>
class BindableProperty {
public:
    using OnValueChanged = std::function<void(const T& oldValue, const T& newValue)>;

    const T& Value() const { return m_value; }

    // The property's set: nothing when equal, else store, then report.
    void Value(const T& value) {
        if (m_value == value)
            return;
        T oldValue = std::exchange(m_value, value);
        if (onValueChanged)
            onValueChanged(oldValue, m_value);
    }

    void SetValue(const T& value) { m_value = value; }

    // Reports the current value as both old and new.
    void UpdateCurrValue() {
        if (onValueChanged)
            onValueChanged(m_value, m_value);
    }

    std::string ToString() const {
        if constexpr (requires { m_value == nullptr; }) {
            if (m_value == nullptr)
                return "null";
            return runtime::ToString(*m_value);
        } else {
            return runtime::ToString(m_value);
        }
    }

    T m_value{};
    OnValueChanged onValueChanged;
};
