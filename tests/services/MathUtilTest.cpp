/*
 * Checks the math helpers against fixed numbers and the random ones against bounds and
 * frequencies. The fixture seeds the shared random source before each of its tests, so a test
 * repeats the same draws, and it clears the captured log from which warnings are counted. Many
 * cases sit on edges: halves and overflow in rounding, reversed limits, zero weights, zero vectors
 * and steps that would pass their target. The lerper test takes its time from engine frames, so it
 * stands outside the fixture and builds an engine on a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"
#include "services/math/ConstantLerper.h"
#include "services/math/MathUtil.h"
#include "services/math/VectorConst.h"
#include "services/math/VectorUtil.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MathUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes the statistical checks repeatable, so they do not pass on one run
        // and fail on the next.
        engine::Random::InitState(20240517);
        // Console output is a global setting, so TearDown has to turn it on again for other tests.
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { engine::Debug::SetConsoleOutput(true); }

    // Counts only warnings with the RandomWeight prefix since the log was last cleared, so other
    // messages do not disturb the totals.
    static size_t WarningsLogged() {
        size_t n = 0;
        for (const auto& e : engine::Debug::Captured()) {
            if (e.type == engine::LogType::Warning && e.condition.starts_with("[MathUtil]RandomWeight"))
                ++n;
        }
        return n;
    }
};

TEST_F(MathUtilTest, DrawsStayWithinTheirBounds) {
    std::set<int32_t> ints;
    // The start values are reversed so that the first draw replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        // The integer range leaves out its upper limit, so -2 to 3 yields -2, -1, 0, 1 and 2. The
        // float range below may reach its upper limit.
        const int32_t v = MathUtil::RandomRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ints.insert(v);
        const float f = MathUtil::RandomRange(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        const float z = MathUtil::RandomZeroOne();
        ASSERT_GE(z, 0.0f);
        ASSERT_LE(z, 1.0f);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        const int32_t index = MathUtil::RandomIndex(7);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        // A squared length of at most 1 places the vectors within the unit circle and the unit
        // sphere.
        ASSERT_LE(MathUtil::RandomVector2().sqrMagnitude(), 1.0f);
        ASSERT_LE(MathUtil::RandomVector3().sqrMagnitude(), 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    // Over 5000 draws the values must come close to both ends, which exposes a source that covers
    // only part of the range.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // Equal limits return that value, although the upper limit is otherwise left out.
    EXPECT_EQ(MathUtil::RandomRange(4, 4), 4);
    // A count of 0 has no valid index, so a caller must check for -1 before indexing.
    EXPECT_EQ(MathUtil::RandomIndex(0), -1);
    EXPECT_EQ(MathUtil::RandomIndex(1), 0);
}

TEST_F(MathUtilTest, PercentsAndArrays) {
    for (int i = 0; i < 1000; ++i) {
        // 100 and 0 have to be certain outcomes, so a single exception in 1000 rounds fails the
        // test.
        ASSERT_TRUE(MathUtil::RandomPercent(100));
        ASSERT_FALSE(MathUtil::RandomPercent(0));
        ASSERT_FALSE(MathUtil::RandomPercent(0.0f));
    }
    int hits = 0;
    for (int i = 0; i < 10000; ++i)
        hits += MathUtil::RandomPercent(30) ? 1 : 0;
    // 30 percent of 10000 is 3000. The standard deviation is about 46, so a margin of 300 is more
    // than six times that.
    EXPECT_NEAR(hits, 3000, 300);
    EXPECT_EQ(MathUtil::RandomArray(std::vector<int32_t>{42}), 42);
    EXPECT_EQ(MathUtil::RandomArray(std::vector<float>{2.5f}), 2.5f);
    const std::vector<int32_t> items{3, 5, 7};
    for (int i = 0; i < 100; ++i) {
        const int32_t v = MathUtil::RandomArray(items);
        ASSERT_TRUE(v == 3 || v == 5 || v == 7);
    }
    // An empty vector throws, whereas RandomIndex(0) answers with -1.
    EXPECT_THROW(MathUtil::RandomArray(std::vector<int32_t>{}), runtime::ArgumentOutOfRangeException);
}

TEST_F(MathUtilTest, WeightedChoiceNeverPicksAZeroWeight) {
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(MathUtil::RandomWeight(std::vector<int32_t>{0, 0, 5}), 2);
        ASSERT_EQ(MathUtil::RandomWeight(std::vector<float>{0, 0, 5}), 2);
        // Plain weight lists return an index, but pair lists return the first member of the chosen
        // pair: here 20, not index 1.
        ASSERT_EQ(MathUtil::RandomWeight(std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {20, 3}, {30, 0}}), 20);
        ASSERT_EQ(MathUtil::RandomWeight(std::vector<std::pair<int32_t, float>>{{10, 0}, {20, 0}, {30, 1.5f}}), 30);
    }
    // Zero weights next to a positive one are normal input and bring no warning.
    EXPECT_EQ(WarningsLogged(), 0u);
}

TEST_F(MathUtilTest, WeightedChoiceOverNothingDrawsNothingAndWarns) {
    // With a total weight of 0 there is nothing to choose, and plain weight lists answer with -1.
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<int32_t>{0, 0}), -1);
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<int32_t>{}), -1);
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<float>{0, 0}), -1);
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<float>{}), -1);
    // Pair lists answer with a default key, 0 for an integer and null for a shared_ptr. A caller
    // with a real key of 0 can tell the two apart only by the warning.
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<std::pair<int32_t, int32_t>>{{7, 0}}), 0);
    EXPECT_EQ(MathUtil::RandomWeight(std::vector<std::pair<int32_t, float>>{}), 0);
    EXPECT_EQ(
        MathUtil::RandomWeight(std::vector<std::pair<std::shared_ptr<int>, int32_t>>{{std::make_shared<int>(1), 0}}),
        nullptr);
    // Each of the seven calls above warns once, whether its list was empty or had only zero
    // weights.
    EXPECT_EQ(WarningsLogged(), 7u);
    // No draw is spent: the source continues as if the calls had not happened.
    engine::Random::InitState(5);
    const int32_t expected = engine::Random::Range(0, 1000);
    engine::Random::InitState(5);
    MathUtil::RandomWeight(std::vector<int32_t>{0});
    // The first draw after seed 5 serves as the reference. Had the failed choice in between used
    // up a draw, this one would be the second of the sequence.
    EXPECT_EQ(engine::Random::Range(0, 1000), expected);
}

TEST_F(MathUtilTest, WeightedChoiceFollowsTheWeights) {
    // The weights add up to 10, so the expected shares are 0.1, 0.2 and 0.7.
    const std::vector<int32_t> intWeights{1, 2, 7};
    const std::vector<float> floatWeights{1, 2, 7};
    const auto keyed = std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 2}, {"c", 7}};
    int intCounts[3] = {}, floatCounts[3] = {}, keyCounts[3] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++intCounts[MathUtil::RandomWeight(intWeights)];
        ++floatCounts[MathUtil::RandomWeight(floatWeights)];
        // The keys are the single letters a to c, so subtracting 'a' gives the slots 0 to 2.
        ++keyCounts[MathUtil::RandomWeight(keyed)[0] - 'a'];
    }
    const double expected[3] = {0.1, 0.2, 0.7};
    for (int k = 0; k < 3; ++k) {
        // With 20000 draws the standard deviation of a share is at most about 0.0032, so the
        // margin of 0.015 is more than four times that.
        EXPECT_NEAR(intCounts[k] / double(draws), expected[k], 0.015) << k;
        EXPECT_NEAR(floatCounts[k] / double(draws), expected[k], 0.015) << k;
        EXPECT_NEAR(keyCounts[k] / double(draws), expected[k], 0.015) << k;
    }
}

TEST_F(MathUtilTest, ShufflesKeepTheElementsAndVaryFromCallToCall) {
    std::vector<int32_t> array{1, 2, 3, 4, 5, 6, 7, 8};
    // Shuffles in place and returns a reference to its argument. RandomSortList below leaves its
    // input alone and returns a new list.
    std::vector<int32_t>& same = MathUtil::RandomSortArray(array);
    EXPECT_EQ(&same, &array);
    // Sorting a copy and comparing it shows that no element was lost or doubled, whatever the
    // order.
    std::vector<int32_t> sorted = array;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

    const std::vector<std::string> list{"a", "b", "c", "d", "e", "f", "g", "h"};
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> shuffled = MathUtil::RandomSortList(list);
        orders.insert(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        ASSERT_EQ(shuffled, list);
    }
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
    // Eight elements have 40320 orders, so 20 shuffles should hardly ever repeat; more than 10
    // different ones is a loose lower limit.
    EXPECT_GT(orders.size(), 10u);
    EXPECT_TRUE(MathUtil::RandomSortList(std::vector<int>{}).empty());
}

TEST_F(MathUtilTest, RoundingAtHalves) {
    // RoundChina takes halves upward, so 2.5 gives 3 but -2.5 gives -2. A negative digit rounds
    // left of the point: 123.456 with -1 gives 120. 1.005f is stored slightly below 1.005, yet
    // 1.01 is expected; times 100 it becomes 100.5 in single precision.
    const struct {
        float value;
        int32_t digit;
        float expected;
    } china[] = {{1.005f, 2, 1.01f}, {2.5f, 0, 3.0f},    {-2.5f, 0, -2.0f}, {1.234f, 1, 1.2f},
                 {1.25f, 1, 1.3f},   {-1.25f, 1, -1.2f}, {0.0f, 3, 0.0f},   {123.456f, -1, 120.0f}};
    for (const auto& c : china)
        EXPECT_EQ(MathUtil::RoundChina(c.value, c.digit), c.expected) << c.value;

    // RoundToInt takes halves to the even neighbour, so 0.5, 1.5 and 2.5 give 0, 2 and 2.
    // RoundChinaToInt takes them upward to 1, 2 and 3, and -1.5 to -1.
    const struct {
        float value;
        int32_t chinaToInt, roundToInt, ceil, floor;
    } ints[] = {{0.5f, 1, 0, 1, 0},   {1.5f, 2, 2, 2, 1},      {2.5f, 3, 2, 3, 2},
                {-0.5f, 0, 0, 0, -1}, {-1.5f, -1, -2, -1, -2}, {-2.5f, -2, -2, -2, -3},
                {2.4f, 2, 2, 3, 2},   {-1.1f, -1, -1, -1, -2}, {7.0f, 7, 7, 7, 7}};
    for (const auto& c : ints) {
        EXPECT_EQ(MathUtil::RoundChinaToInt(c.value), c.chinaToInt) << c.value;
        EXPECT_EQ(MathUtil::RoundToInt(c.value), c.roundToInt) << c.value;
        EXPECT_EQ(MathUtil::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(MathUtil::FloorToInt(c.value), c.floor) << c.value;
    }
    // 3e9 is beyond the int32_t range, where a plain cast from float is undefined. The result is
    // held at the nearest limit instead.
    EXPECT_EQ(MathUtil::CeilToInt(3e9f), INT32_MAX);
    EXPECT_EQ(MathUtil::FloorToInt(-3e9f), INT32_MIN);
}

TEST_F(MathUtilTest, ComparisonsAndClamp) {
    // Reversed limits are not swapped: 5 is below the first limit, 10, so the result is 10.
    // Swapping them would have given 5.
    EXPECT_EQ(MathUtil::ClampMinMax(5, 10, 0), 10);
    EXPECT_EQ(MathUtil::ClampMinMax(5, 0, 10), 5);
    EXPECT_EQ(MathUtil::ClampMinMax(-1, 0, 10), 0);
    EXPECT_EQ(MathUtil::ClampMinMax(11, 0, 10), 10);
    EXPECT_TRUE(MathUtil::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(MathUtil::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: a difference of 0.9 passes at a million, while 0.00001
    // is too much at 1.
    EXPECT_TRUE(MathUtil::Approximately(1000000.0f, 1000000.9f));
    EXPECT_TRUE(MathUtil::Approximately(0.0f, 0.0f));
    // A purely relative tolerance would vanish at zero, so a tiny absolute one remains: 1e-44
    // passes and 1e-40 does not.
    EXPECT_TRUE(MathUtil::Approximately(0.0f, 1e-44f));
    EXPECT_FALSE(MathUtil::Approximately(0.0f, 1e-40f));
    // These two use wider tolerances, and the pairs of values bracket them at about 0.001 and
    // 0.05.
    EXPECT_TRUE(MathUtil::IsEqualFloat(1.0f, 1.0009f));
    EXPECT_FALSE(MathUtil::IsEqualFloat(1.0f, 1.0011f));
    EXPECT_TRUE(MathUtil::IsEqualFloatRaw(1.0f, 1.049f));
    EXPECT_FALSE(MathUtil::IsEqualFloatRaw(1.0f, 1.051f));
    EXPECT_TRUE(MathUtil::IsEvenNumber(0));
    EXPECT_TRUE(MathUtil::IsEvenNumber(-2));
    // In C++ the remainder of -3 by 2 is -1, so an oddness check against 1 alone would get this
    // case wrong.
    EXPECT_FALSE(MathUtil::IsEvenNumber(-3));
    EXPECT_FALSE(MathUtil::IsEvenNumber(7));
}

TEST_F(MathUtilTest, ConstantsAreTheSinglePrecisionValues) {
    // COS_60 is one float step below 0.5, so an exact comparison with 0.5 fails.
    EXPECT_EQ(MathUtil::COS_60, std::nextafter(0.5f, 0.0f));
    EXPECT_EQ(MathUtil::PI, static_cast<float>(M_PI));
    EXPECT_EQ(MathUtil::ONE_DIV_PI, static_cast<float>(1.0 / M_PI));
    EXPECT_EQ(MathUtil::COS_45, static_cast<float>(std::sqrt(0.5)));
    EXPECT_EQ(MathUtil::EPSILON, 0.001f);
    EXPECT_EQ(MathUtil::AxisZ, Vector3(0, 0, 1));
    EXPECT_EQ(MathUtil::AxisY2D, Vector2(0, 1));
    EXPECT_EQ(VectorConst::HalfV2, Vector2(0.5f, 0.5f));
    EXPECT_EQ(VectorConst::XMirrorV3, Vector3(-1, 1, 1));
    EXPECT_EQ(VectorUtil::GetSameXY1(2), Vector3(2, 2, 1));
    EXPECT_EQ(VectorUtil::GetSameXYCustomZ(2, -3), Vector3(2, 2, -3));
    EXPECT_EQ(VectorUtil::GetSameXY(4), Vector2(4, 4));
}

TEST_F(MathUtilTest, AnglesAndAxes) {
    EXPECT_FLOAT_EQ(MathUtil::AngleToRadian(180), MathUtil::PI);
    EXPECT_FLOAT_EQ(MathUtil::RadianToAngle(MathUtil::PI / 2), 90.0f);
    // The difference in z plays no part in the angle. In the next case the target lies up and to
    // the left, where atan2(y, x) would give 135, but the expected result is -45.
    EXPECT_FLOAT_EQ(MathUtil::GetAngle({1, 1, 0}, {2, 2, 5}), 45.0f);
    EXPECT_FLOAT_EQ(MathUtil::GetAngle({0, 0, 0}, {-1, 1, 0}), -45.0f);
    // The result is signed: turning counterclockwise from the first vector to the second is
    // positive, so swapping them flips the sign. The dot product alone would not show the
    // direction.
    EXPECT_NEAR(MathUtil::GetAngleByDot({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::GetAngleByDot({0, 1, 0}, {1, 0, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::GetAngleByDot({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-3f);

    // Directions snap to an axis of the xz plane, and y is ignored even when it is the largest
    // part. Equal x and z go to z, and a z of 0 counts as negative, so the zero vector gives (0,
    // 0, -1).
    const struct {
        Vector3 dir, expected;
    } axes[] = {{{1, 0, 1}, {0, 0, 1}},   {{2, 5, 1}, {1, 0, 0}},  {{-3, 0, 1}, {-1, 0, 0}},
                {{0, 9, -2}, {0, 0, -1}}, {{0, 0, 0}, {0, 0, -1}}, {{-1, 0, -1}, {0, 0, -1}}};
    for (const auto& c : axes)
        EXPECT_EQ(MathUtil::ApproximateDir(c.dir), c.expected);
}

TEST_F(MathUtilTest, VectorMotion) {
    Vector3 v{3, 4, 0};
    // Normalizes in place and returns the former length.
    EXPECT_FLOAT_EQ(MathUtil::Normalize(v), 5.0f);
    EXPECT_EQ(v, Vector3(0.6f, 0.8f, 0));
    Vector3 zero{0, 0, 0};
    // A zero vector has no direction, so it stays unchanged and the length returned is 0, with no
    // division by it.
    EXPECT_EQ(MathUtil::Normalize(zero), 0.0f);
    EXPECT_EQ(zero, Vector3(0, 0, 0));

    const Vector3 dest{10, 0, 0}, cur{0, 0, 0};
    // Speed 2 for 1.5 seconds covers 3 of the 10 units. A step that reaches or passes the target
    // lands exactly on it.
    EXPECT_EQ(MathUtil::TryToMoveToPosWithSpeed(dest, cur, 2, 1.5f), Vector3(3, 0, 0));
    EXPECT_EQ(MathUtil::TryToMoveToPosWithSpeed(dest, cur, 20, 1), dest);
    EXPECT_EQ(MathUtil::TryToMoveToPosWithSpeed(dest, cur, 10, 1), dest);
    // This variant returns the step, not the new position. From x = 8 a step of 5 is cut to the
    // remaining 2.
    EXPECT_EQ(MathUtil::OffsetToMoveToPosWithSpeed(dest, {1, 0, 0}, 2, 1), Vector3(2, 0, 0));
    EXPECT_EQ(MathUtil::OffsetToMoveToPosWithSpeed(dest, {8, 0, 0}, 5, 1), Vector3(2, 0, 0));
    // The percentage is a fraction, so 0.25 of the way from 0 to 10 is 2.5. The distance variant
    // below measures from its first point towards the second.
    EXPECT_EQ(MathUtil::GetBetweenPercentPoint({0, 2, 0}, {10, 2, 0}, 0.25f), Vector3(2.5f, 2, 0));
    EXPECT_EQ(MathUtil::GetBetweenDistancePoint({0, 0, 0}, {0, 0, -8}, 3), Vector3(0, 0, -3));
    EXPECT_FLOAT_EQ(MathUtil::GetTime(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 2), 2.5f);
    // The three-number form takes start, end and speed: 6 units at 3 take 2. The two-number form
    // takes the distance itself: 6 at 4 take 1.5.
    EXPECT_FLOAT_EQ(MathUtil::GetTime(1.0f, 7.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(MathUtil::GetTime(6.0f, 4.0f), 1.5f);
    EXPECT_FLOAT_EQ(MathUtil::Distance(Vector2{0, 0}, Vector2{3, 4}), 5.0f);
    // The squared distance skips the root: 9 + 16 = 25, and below 1 + 4 + 9 = 14.
    EXPECT_FLOAT_EQ(MathUtil::DistancePow(Vector2{0, 0}, Vector2{3, 4}), 25.0f);
    EXPECT_FLOAT_EQ(MathUtil::DistancePow(Vector3{1, 1, 1}, Vector3{2, 3, 4}), 14.0f);
}

TEST(ConstantLerperTest, AdvancesByFrameTimeAndOnlyLerpStopsAtTheEnd) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glimwick-lerper-" + std::to_string(::getpid()));
    {
        // The inner block destroys the engine before its folder is removed below.
        engine::EngineOptions options;
        options.dataDir = dir.string();
        options.assetsDir = dir.string();
        engine::Engine engine(options);
        ConstantLerper clamped, overflow;
        const Vector3 start{0, 0, 0}, end{10, 0, 0};
        EXPECT_EQ(clamped.total, 0.0f);
        const float expected[] = {2.5f, 5.0f, 7.5f, 10.0f, 10.0f};
        const float beyond[] = {2.5f, 5.0f, 7.5f, 10.0f, 12.5f};
        for (int frame = 0; frame < 5; ++frame) {
            // The tick must come before the lerps, which take no time argument and read the
            // frame's duration themselves. Each frame adds 0.25, or 2.5 units; on the fifth, Lerp
            // stays at 10 and LerpOverflow goes on to 12.5.
            engine.Tick(0.25f);
            EXPECT_EQ(clamped.Lerp(start, end, 1.0f), Vector3(expected[frame], 0, 0)) << frame;
            EXPECT_EQ(overflow.LerpOverflow(start, end, 1.0f), Vector3(beyond[frame], 0, 0)) << frame;
        }
        // Only the returned position is held at the end; total keeps growing, to 5 times 0.25.
        EXPECT_FLOAT_EQ(clamped.total, 1.25f);
    }
    // Passing an error_code keeps remove_all from throwing on a file system error, so a failed
    // cleanup does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
