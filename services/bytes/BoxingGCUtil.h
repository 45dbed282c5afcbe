#pragma once
// One reusable holder per number type, so that per-frame code can pass a number where an object is taken
// without making a new holder each time. After Init, a Get only overwrites the stored value and returns the same
// holder; the holder returned by one call changes with the next call of its kind. Main thread only.
//
//   BoxingGCUtil::Init();                                 // once, at start
//   const std::any& boxed = BoxingGCUtil::GetDouble(1.5); // std::any_cast<double>(boxed) == 1.5
#include <any>
#include <cstdint>

class BoxingGCUtil {
public:
    // Fixes where the four values live; it must run before the Get operations.
    static void Init();

    // Each throws runtime::InvalidOperationException before Init.
    static const std::any& GetInt(int32_t value);
    static const std::any& GetUInt(uint32_t value);
    static const std::any& GetFloat(float value);
    static const std::any& GetDouble(double value);

    static inline std::any s_Int = int32_t{0};
    static inline std::any s_UInt = uint32_t{0};
    static inline std::any s_Float = 0.0f;
    static inline std::any s_Double = 0.0;

    static inline int32_t* s_IntPtr = nullptr;
    static inline uint32_t* s_UIntPtr = nullptr;
    static inline float* s_FloatPtr = nullptr;
    static inline double* s_DoublePtr = nullptr;
};
