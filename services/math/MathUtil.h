#pragma once
// Random draws, weighted choices, shuffles, rounding, float comparison, angles and simple vector motion.
// Every draw comes from the engine's global random source.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"

class MathUtil {
public:
    static constexpr engine::Vector3 AxisX{1, 0, 0};
    static constexpr engine::Vector3 AxisY{0, 1, 0};
    static constexpr engine::Vector3 AxisZ{0, 0, 1};
    static constexpr engine::Vector3 XYZ1{1, 1, 1};
    static constexpr float PI = 3.1415927f;
    static constexpr float ONE_DIV_PI = 0.31830987f;
    static constexpr float COS_15 = 0.9659258f;
    static constexpr float COS_35 = 0.81915206f;
    static constexpr float COS_45 = 0.70710677f;
    static constexpr float COS_75 = 0.25881907f;
    // The float just below 0.5: the cosine as single precision computes it.
    static constexpr float COS_60 = 0.49999997f;
    static constexpr float COS_30 = 0.8660254f;
    static constexpr float COS_20 = 0.9396926f;
    static constexpr engine::Vector2 AxisX2D{1, 0};
    static constexpr engine::Vector2 AxisY2D{0, 1};
    static constexpr float EPSILON = 0.001f;

    // Integer in [begin, end) (begin when end <= begin).
    static int32_t RandomRange(int32_t begin, int32_t end) { return engine::Random::Range(begin, end); }
    // Float in [begin, end], both ends possible.
    static float RandomRange(float begin, float end) { return engine::Random::Range(begin, end); }
    static float RandomZeroOne() { return engine::Random::Value(); }
    static bool RandomBool() { return engine::Random::Value() > 0.5f; }
    // A point inside the unit circle / sphere.
    static engine::Vector2 RandomVector2();
    static engine::Vector3 RandomVector3();
    // One element; an empty array throws runtime::ArgumentOutOfRangeException.
    static float RandomArray(const std::vector<float>& array);
    static int32_t RandomArray(const std::vector<int32_t>& array);
    // -1 for 0, 0 for 1, else an integer in [0, Length).
    static int32_t RandomIndex(int32_t Length);
    static bool RandomPercent(float probability) { return RandomRange(0.0f, 1.0f) < probability; }
    // A percentage: 100 is always true, 0 never.
    static bool RandomPercent(int32_t probability) { return RandomRange(0, 100) < probability; }

    // Weighted choice: the index (or key) of the first entry whose running total exceeds a draw over the total.
    // A weight of 0 is never chosen. Nothing is chosen (-1, or the key type's empty value) when the total is not
    // above 0; then no draw is made and a warning is logged.
    static int32_t RandomWeight(const std::vector<float>& weights);
    static int32_t RandomWeight(const std::vector<int32_t>& weights);
    template <typename K>
    static K RandomWeight(const std::vector<std::pair<K, float>>& list);
    template <typename K>
    static K RandomWeight(const std::vector<std::pair<K, int32_t>>& list);

    // Swaps every index with a drawn one, in place.
    static std::vector<int32_t>& RandomSortArray(std::vector<int32_t>& array);
    // A new list: each element in turn is inserted at a drawn position from 0 to the new list's count.
    template <typename T>
    static std::vector<T> RandomSortList(const std::vector<T>& list);

    // Half up (toward positive infinity) at `digit` decimals, every step in single precision.
    static float RoundChina(float value, int32_t digit);
    static int32_t RoundChinaToInt(float value);
    // Halves to the even neighbour.
    static int32_t RoundToInt(float value);
    static int32_t CeilToInt(float value);
    static int32_t FloorToInt(float number);
    // min when value < min (tested first), else max when value > max, else value.
    static int32_t ClampMinMax(int32_t value, int32_t min, int32_t max);
    static bool Approximately(float a, float b);
    static bool IsEqualFloat(float a, float b);
    static bool IsEqualFloatRaw(float a, float b);
    static bool IsEvenNumber(int32_t value) { return (value & 1) == 0; }

    static float AngleToRadian(float angle) { return PI * angle / 180.0f; }
    static float RadianToAngle(float radian) { return radian * 180.0f / PI; }
    static float Distance(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }
    static float DistancePow(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude(); }
    static float DistancePow(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude(); }
    // Degrees of the line from `form` to `to` in the x-y plane, by its slope.
    static float GetAngle(engine::Vector3 form, engine::Vector3 to);
    static float GetAngleByDot(engine::Vector3 first, engine::Vector3 second);
    // The nearest of the four horizontal axis directions; a tie goes to z.
    static engine::Vector3 ApproximateDir(engine::Vector3 dir);
    // Returns the length; scales the vector to length 1 when that is above 0.
    static float Normalize(engine::Vector3& vector);
    static engine::Vector3 TryToMoveToPosWithSpeed(engine::Vector3 dest, engine::Vector3 cur, float speed, float time);
    static engine::Vector3 OffsetToMoveToPosWithSpeed(engine::Vector3 dest, engine::Vector3 cur, float speed,
                                                      float time);
    static engine::Vector3 GetBetweenPercentPoint(engine::Vector3 start, engine::Vector3 end, float percent);
    static engine::Vector3 GetBetweenDistancePoint(engine::Vector3 start, engine::Vector3 end, float distance);
    static float GetTime(engine::Vector3 startPos, engine::Vector3 endPos, float speed);
    static float GetTime(float length1, float length2, float speed);
    static float GetTime(float distance, float speed) { return distance / speed; }

    // The warning of a weighted choice with nothing to choose from.
    static void LogNothingToChoose(double total);
};

template <typename K>
K MathUtil::RandomWeight(const std::vector<std::pair<K, float>>& list) {
    float sum = 0;
    for (const auto& entry : list)
        sum += entry.second;
    if (!(sum > 0)) {
        LogNothingToChoose(sum);
        return K{};
    }
    const float r = RandomRange(0.0f, sum);
    float running = 0;
    for (const auto& entry : list) {
        running += entry.second;
        if (r < running)
            return entry.first;
    }
    return K{};
}

template <typename K>
K MathUtil::RandomWeight(const std::vector<std::pair<K, int32_t>>& list) {
    // Sums wrap at 32 bits as the original's integer arithmetic does, instead of overflowing.
    uint32_t sum = 0;
    for (const auto& entry : list)
        sum += static_cast<uint32_t>(entry.second);
    if (static_cast<int32_t>(sum) <= 0) {
        LogNothingToChoose(static_cast<int32_t>(sum));
        return K{};
    }
    const int32_t r = RandomRange(0, static_cast<int32_t>(sum));
    uint32_t running = 0;
    for (const auto& entry : list) {
        running += static_cast<uint32_t>(entry.second);
        if (r < static_cast<int32_t>(running))
            return entry.first;
    }
    return K{};
}

template <typename T>
std::vector<T> MathUtil::RandomSortList(const std::vector<T>& list) {
    // Drawn from the engine's source: a generator seeded the same way on every call would repeat one order.
    std::vector<T> result;
    result.reserve(list.size());
    for (const T& item : list) {
        const int32_t at = RandomRange(0, static_cast<int32_t>(result.size()) + 1);
        result.insert(result.begin() + at, item);
    }
    return result;
}
