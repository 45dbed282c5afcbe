/*
 * Checks RandomUtil::ValueByWeight, which picks a value with a chance proportional to the weight
 * at the same index. The fixture seeds the engine's random generator and empties the captured log,
 * so draws repeat from run to run and log checks see the current test alone. The tests cover the
 * shares, zero weights, a total of zero, and lists that don't fit together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "services/math/RandomUtil.h"

namespace {

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(77);
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { engine::Debug::SetConsoleOutput(true); }

    static std::vector<engine::LogEntry> Logged() { return engine::Debug::Captured(); }
};

TEST_F(RandomUtilTest, PicksInProportionToTheWeights) {
    const std::vector<int32_t> values{3, 4, 5, 6};
    const std::vector<int32_t> weights{10, 0, 30, 60};
    // Indexed by the picked value itself; the largest is 6, hence seven slots.
    int counts[7] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
        ++counts[RandomUtil::ValueByWeight(values, weights)];
    EXPECT_EQ(counts[4], 0);
    // The weights add up to 100, so value 3 with weight 10 should take 0.1 of the draws. Over
    // 20000 draws the standard deviation is at most about 0.0035, so 0.015 leaves ample room.
    EXPECT_NEAR(counts[3] / double(draws), 0.1, 0.015);
    EXPECT_NEAR(counts[5] / double(draws), 0.3, 0.015);
    EXPECT_NEAR(counts[6] / double(draws), 0.6, 0.015);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(RandomUtilTest, OnlyNonZeroWeightIsAlwaysPicked) {
    const std::vector<std::string> values{"a", "b", "c"};
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(RandomUtil::ValueByWeight(values, {0, 0, 5}), "c");
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(RandomUtil::ValueByWeight(values, {0, 1, 0}), "b");
}

TEST_F(RandomUtilTest, ZeroTotalTakesTheLastValueWithoutADraw) {
    engine::Random::InitState(9);
    // Remembers the first number after seed 9. After reseeding and calling ValueByWeight, the same
    // number must come next; a hidden draw would have moved the sequence on.
    const int32_t next = engine::Random::Range(0, 1000);
    engine::Random::InitState(9);
    EXPECT_EQ(RandomUtil::ValueByWeight(std::vector<int32_t>{7, 8, 9}, {0, 0, 0}), 9);
    EXPECT_EQ(engine::Random::Range(0, 1000), next);
    const auto logged = Logged();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, engine::LogType::Warning);
}

// The three calls have too few weights, no weights, and two empty lists. Each returns the default
// of its value type, 0 or a null pointer, and logs one error.
TEST_F(RandomUtilTest, MismatchedOrEmptyListsLogAndGiveNothing) {
    EXPECT_EQ(RandomUtil::ValueByWeight(std::vector<int32_t>{1, 2}, {5}), 0);
    EXPECT_EQ(RandomUtil::ValueByWeight(std::vector<std::shared_ptr<int>>{std::make_shared<int>(1)}, {}), nullptr);
    EXPECT_EQ(RandomUtil::ValueByWeight(std::vector<int32_t>{}, {}), 0);
    const auto logged = Logged();
    ASSERT_EQ(logged.size(), 3u);
    for (const auto& entry : logged) {
        EXPECT_EQ(entry.type, engine::LogType::Error);
        EXPECT_EQ(entry.condition, "[RandomUtil]: RandomByWeight params error");
    }
}

}  // namespace
