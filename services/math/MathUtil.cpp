/*
 * Implements random picks, weighted choices, a shuffle, rounding, tolerant comparison, angles and
 * movement steps. The functions hold no state; they work on their arguments and, for draws, on the
 * engine's random source through RandomRange. The integer range leaves out its upper end, so a
 * count can serve directly as the bound of an index, while the float range may return it. The
 * movement functions share Normalize, which gives direction and distance in one call.
 */
#include "services/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/log/LogUtil.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Math.h"

namespace {

// The original's cast of a float to int, held to the int range so that no value is undefined.
int32_t ToInt(float value) {
    // NaN must be caught first: it fails both comparisons below and would reach the cast, where
    // its conversion is undefined.
    if (std::isnan(value))
        return 0;
    // As a float this limit is 2147483648, the first value beyond the int range, so >= catches
    // everything the cast could not hold.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

template <typename T>
T PickFrom(const std::vector<T>& array) {
    if (array.empty())
        throw runtime::ArgumentOutOfRangeException("RandomArray of an empty array");
    if (array.size() == 1)
        return array[0];
    return array[static_cast<size_t>(MathUtil::RandomRange(0, static_cast<int32_t>(array.size())))];
}

}  // namespace

void MathUtil::LogNothingToChoose(double total) {
    LogUtil::LogWarningFormat("[MathUtil]RandomWeight has nothing to choose, total weight: {0}", total);
}

engine::Vector2 MathUtil::RandomVector2() {
    // Points are drawn from the enclosing square and rejected until one falls inside the circle.
    // Scaling a point onto the circle instead would change how the points spread. About 79 percent
    // of evenly drawn points pass, so the loop rarely runs long.
    while (true) {
        const engine::Vector2 p{RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

engine::Vector3 MathUtil::RandomVector3() {
    // The same rejection in a cube; about 52 percent of evenly drawn points pass.
    while (true) {
        const engine::Vector3 p{RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

float MathUtil::RandomArray(const std::vector<float>& array) {
    return PickFrom(array);
}
int32_t MathUtil::RandomArray(const std::vector<int32_t>& array) {
    return PickFrom(array);
}

int32_t MathUtil::RandomIndex(int32_t Length) {
    if (Length == 0)
        return -1;
    if (Length == 1)
        return 0;
    return RandomRange(0, Length);
}

int32_t MathUtil::RandomWeight(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights)
        sum += w;
    // Written as a negation so that a NaN total is refused too.
    if (!(sum > 0)) {
        LogNothingToChoose(sum);
        return -1;
    }
    const float r = RandomRange(0.0f, sum);
    float running = 0;
    // With weights 1, 0, 3 and r = 1 the running totals are 1, 1, 4, and index 2 is chosen. The
    // strict comparison is what keeps the weight of 0 from being picked.
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r < running)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t MathUtil::RandomWeight(const std::vector<int32_t>& weights) {
    // Summed unsigned because signed overflow is undefined; a sum that wraps to a negative int is
    // then refused by the test below.
    uint32_t sum = 0;
    for (int32_t w : weights)
        sum += static_cast<uint32_t>(w);
    if (static_cast<int32_t>(sum) <= 0) {
        LogNothingToChoose(static_cast<int32_t>(sum));
        return -1;
    }
    const int32_t r = RandomRange(0, static_cast<int32_t>(sum));
    uint32_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += static_cast<uint32_t>(weights[i]);
        if (r < static_cast<int32_t>(running))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Works on the caller's own vector and returns a reference to it, so no copy is made; an empty
// vector comes back as it is.
std::vector<int32_t>& MathUtil::RandomSortArray(std::vector<int32_t>& array) {
    const int32_t length = static_cast<int32_t>(array.size());
    for (int32_t i = 0; i < length; ++i) {
        const int32_t j = RandomRange(0, length);
        std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
    }
    return array;
}

float MathUtil::RoundChina(float value, int32_t digit) {
    // The power of ten moves the wanted decimal next to the point, so floor after adding 0.5
    // rounds there. 1.25 at one decimal becomes 12.5, then 13, then 1.3; -2.5 at none becomes -2.
    const float m = static_cast<float>(std::pow(10.0, digit));
    const float shifted = value * m + 0.5f;
    return std::floor(shifted) / m;
}

int32_t MathUtil::RoundChinaToInt(float value) {
    return ToInt(RoundChina(value, 0));
}
int32_t MathUtil::RoundToInt(float value) {
    return runtime::RoundToInt(value);
}
int32_t MathUtil::CeilToInt(float value) {
    return ToInt(std::ceil(value));
}
int32_t MathUtil::FloorToInt(float number) {
    return ToInt(std::floor(number));
}

int32_t MathUtil::ClampMinMax(int32_t value, int32_t min, int32_t max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

bool MathUtil::Approximately(float a, float b) {
    // The tolerance grows with the larger operand: near 1000 it is about 0.001. The tiny lower
    // bound keeps it above 0, so that two zeros pass the strict comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

bool MathUtil::IsEqualFloat(float a, float b) {
    return std::fabs(a - b) < 0.001f;
}
bool MathUtil::IsEqualFloatRaw(float a, float b) {
    return std::fabs(a - b) < 0.05f;
}

float MathUtil::GetAngle(engine::Vector3 form, engine::Vector3 to) {
    // Only the slope counts, so the result lies between -90 and 90 and opposite directions share
    // an angle: from the origin, (1, 1) and (-1, -1) both give 45.
    return std::atan((to.y - form.y) / (to.x - form.x)) * 180.0f * ONE_DIV_PI;
}

float MathUtil::GetAngleByDot(engine::Vector3 first, engine::Vector3 second) {
    const float d = engine::Vector3::Dot(first, second);
    const float a = std::sqrt(first.x * first.x + first.y * first.y);
    const float b = std::sqrt(second.x * second.x + second.y * second.y);
    const float angle = std::acos(d / (a * b)) * 57.29578f;
    // acos yields only 0 to 180, so the sign comes from comparing x: first (0, 1, 0) with second
    // (1, 0, 0) gives -90.
    return second.x > first.x ? -angle : angle;
}

engine::Vector3 MathUtil::ApproximateDir(engine::Vector3 dir) {
    // The dot product with a unit axis picks out that component; y plays no part. With x and z
    // both 0 the result is -AxisZ.
    const float dx = engine::Vector3::Dot(dir, AxisX);
    const float dz = engine::Vector3::Dot(dir, AxisZ);
    if (std::fabs(dx) > std::fabs(dz))
        return dx > 0 ? AxisX : -AxisX;
    return dz > 0 ? AxisZ : -AxisZ;
}

float MathUtil::Normalize(engine::Vector3& vector) {
    const float length = vector.magnitude();
    // A zero vector is left as it is, which avoids dividing by zero.
    if (length > 0)
        vector = vector / length;
    return length;
}

engine::Vector3 MathUtil::TryToMoveToPosWithSpeed(engine::Vector3 dest, engine::Vector3 cur, float speed, float time) {
    engine::Vector3 dir = dest - cur;
    const float length = Normalize(dir);
    const float step = speed * time;
    // With speed 4 and time 0.5 the step is 2: from 10 away the point moves 2, from 1.5 away it
    // lands exactly on dest instead of passing it.
    if (length > step)
        return cur + dir * step;
    return dest;
}

engine::Vector3 MathUtil::OffsetToMoveToPosWithSpeed(engine::Vector3 dest, engine::Vector3 cur, float speed,
                                                     float time) {
    engine::Vector3 dir = dest - cur;
    const float length = Normalize(dir);
    const float step = speed * time;
    if (length > step)
        return dir * step;
    // `dir` has been scaled to length 1 by now, so the remaining offset is computed afresh.
    return dest - cur;
}

engine::Vector3 MathUtil::GetBetweenPercentPoint(engine::Vector3 start, engine::Vector3 end, float percent) {
    const engine::Vector3 offset = end - start;
    // `percent` is a fraction, 0.25 being a quarter of the way, and is not clamped.
    return start + offset.normalized() * (offset.magnitude() * percent);
}

engine::Vector3 MathUtil::GetBetweenDistancePoint(engine::Vector3 start, engine::Vector3 end, float distance) {
    return start + (end - start).normalized() * distance;
}

float MathUtil::GetTime(engine::Vector3 startPos, engine::Vector3 endPos, float speed) {
    return engine::Vector3::Distance(startPos, endPos) / speed;
}

float MathUtil::GetTime(float length1, float length2, float speed) {
    return std::fabs(length1 - length2) / speed;
}
