#pragma once
// A window's class in its declaration; no step of the window manager reads it.
#include <cstdint>

enum class UIType : int32_t {
    NormalUI = 0,
    FullScreenUI = 1,
    ConfirmationUI = 2,
};
