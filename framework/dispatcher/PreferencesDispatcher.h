#pragma once
// The dispatcher of the changes of the preferences of one value type, keyed by the preference's name.
// The preference store fills the one reusable changeValue record and dispatches it; a listener reads it
// during the call and does not hold on to it, since the next change overwrites it.
#include <string>

#include "framework/dispatcher/BaseDispatcher.h"
#include "framework/dispatcher/ChangeValue.h"

template <typename V>
class PreferencesDispatcher : public BaseDispatcher<PreferencesDispatcher<V>, std::string, ChangeValue<V>> {
public:
    PreferencesDispatcher() = default;

    ChangeValue<V> changeValue;
};
