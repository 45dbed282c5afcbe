#pragma once
// What kind of toolkit object a window's component is: an ordinary component, or one of the toolkit's window
// kind, which the window manager then also keeps as the window's toolkit window.
#include <cstdint>

enum class UIGComType : int32_t {
    Component = 0,
    FramedWindow = 1,
};
