#pragma once
// The haptics package: plain vibrations and haptics of eight kinds, recorded in order (nothing moves).
#include <cstdint>
#include <vector>

namespace native {

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

struct Haptics {
    // `plain` marks a plain vibration; `kind` is meaningful only for a haptic.
    struct Entry {
        bool plain;
        HapticTypes kind;
    };
    static void Vibrate();
    static void Haptic(HapticTypes kind);
    static std::vector<Entry>& Played();
    static void Clear() { Played().clear(); }
};

}  // namespace native
