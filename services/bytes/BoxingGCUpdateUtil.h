#pragma once
// The argument list of an update method that takes the frame's duration, made once and refilled every frame.
// Main thread only.
//
//   BoxingGCUpdateUtil::Init();
//   const auto& args = BoxingGCUpdateUtil::GetDeltaTime();  // std::any_cast<float>(*args[0]) is the frame's delta
#include <any>
#include <array>

class BoxingGCUpdateUtil {
public:
    using UpdateParam = std::array<std::any*, 1>;

    // Fixes where the float lives and puts its holder into the argument list.
    static void Init();
    // Stores the engine's last frame duration and returns the same argument list on every call; throws
    // runtime::InvalidOperationException before Init.
    static const UpdateParam& GetDeltaTime();

    static inline std::any s_Float = 0.0f;
    static inline float* s_FloatPtr = nullptr;
    static inline UpdateParam s_UpdateParam{};
};
