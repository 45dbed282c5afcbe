#pragma once
// Shared wait instructions for routines, made once and awaited by any number of routines
// (`co_await YieldConst::WaitFor1s;`). The timed ones count game time, except WaitForRealtime1s.
#include "platform/engine/Routine.h"

class YieldConst {
public:
    static constexpr float Time10ms = 0.01f;
    static constexpr float Time100ms = 0.1f;
    static constexpr float Time300ms = 0.3f;
    static constexpr float Time500ms = 0.5f;
    static constexpr float Time1s = 1;
    static constexpr float Time3s = 3;
    static constexpr float Time5s = 5;

    static inline const engine::WaitForNextFrame WaitForNextFrame{};
    static inline const engine::WaitForEndOfFrame WaitForEndOfFrame{};
    static inline const engine::WaitForFixedUpdate WaitForFixedUpdate{};
    static inline const engine::WaitForSeconds WaitFor10ms{Time10ms};
    static inline const engine::WaitForSeconds WaitFor100ms{Time100ms};
    static inline const engine::WaitForSeconds WaitFor300ms{Time300ms};
    static inline const engine::WaitForSeconds WaitFor500ms{Time500ms};
    static inline const engine::WaitForSeconds WaitFor1s{Time1s};
    static inline const engine::WaitForSeconds WaitFor3s{Time3s};
    static inline const engine::WaitForSeconds WaitFor5s{Time5s};
    static inline const engine::WaitForSecondsRealtime WaitForRealtime1s{Time1s};
};
