// The static accessors of the four tables of named constants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/config/statics/AppCommonVOStatic.h"
#include "server/config/statics/GpCardConstVOStatic.h"
#include "server/config/statics/PpCardConstVOStatic.h"
#include "server/config/statics/RWGpCardConstVOStatic.h"
#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/GpCardConstVOModel.h"
#include "server/config/vo/PpCardConstVOModel.h"
#include "server/config/vo/RWGpCardConstVOModel.h"
#include "tests/server/ConfigFixture.h"
#include "tests/support/LogCapture.h"

namespace config_test {
namespace {

// Rows 1..count of a constant table with the given staticValue texts (JSON), by id.
std::string Rows(int count, const std::map<int, std::string>& values) {
    std::string rows;
    for (int id = 1; id <= count; ++id) {
        const auto it = values.find(id);
        // The value goes in as raw JSON, so a text value has to bring its own quotes, as "\"250\""
        // does.
        rows += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"staticValue":)" +
                (it == values.end() ? "0" : it->second) + "}";
    }
    return "[" + rows + "]";
}

class ConfigStaticTest : public ConfigFixture {
protected:
    // Can be called once per registry, because registering the four names a second time would
    // throw.
    void Parse(const std::string& json) {
        ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("GpCardConst", GpCardConstVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("RWGpCardConst", RWGpCardConstVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("PpCardConst", PpCardConstVOModel::InstancePtr());
        WriteBuiltIn(Pack(json));
        ConfigMgr::Instance().ParseAllConfig();
    }
};

// Mixes JSON kinds on purpose: numbers arrive as text, text as numbers, and lists both plain and
// inside a string. The accessor's own type decides how the value is read.
TEST_F(ConfigStaticTest, ValuesAreReadThroughTheirTextForm) {
    Parse(R"({"AppCommon":)" +
          Rows(11, {{1, "\"250\""},
                    {3, "0.05"},
                    {6, R"("Play {0} with code {1}")"},
                    {9, "12"},
                    {10, "\"abc\""},
                    {11, "\" 0.5 \""}}) +
          R"(,"GpCardConst":)" + Rows(5, {{1, "\"gpCard1\""}, {2, "99.5"}, {5, "[3,2,1]"}}) + R"(,"RWGpCardConst":)" +
          Rows(4, {{1, "\"1e2\""}, {3, "\"[0.5, 1.5]\""}}) + R"(,"PpCardConst":)" +
          Rows(1, {{1, R"({"0":0.5,"b":2})"}}) + "}");

    // Row 10 holds "abc" for a numeric accessor, and even that leaves no error line: the value
    // simply becomes 0.
    EXPECT_TRUE(support::ErrorLines().empty());
    EXPECT_EQ(AppCommonVOStatic::InviteReward, 250);
    EXPECT_FLOAT_EQ(AppCommonVOStatic::GoldBlockPercent, 0.05f);
    EXPECT_EQ(AppCommonVOStatic::ShareContentWhiteList, "Play {0} with code {1}");
    // A number read as text is its JSON text.
    EXPECT_EQ(AppCommonVOStatic::PrivacyPolicyLink, "12");
    EXPECT_EQ(AppCommonVOStatic::ShowBanner, 0);
    // The text is " 0.5 ", so blanks around a number are accepted.
    EXPECT_FLOAT_EQ(AppCommonVOStatic::CanShowInterstitial, 0.5f);
    EXPECT_EQ(GpCardConstVOStatic::GpCardTableName, "gpCard1");
    EXPECT_FLOAT_EQ(GpCardConstVOStatic::GpCardMaxReward, 99.5f);
    EXPECT_EQ(GpCardConstVOStatic::propLimit, (std::vector<int32_t>{3, 2, 1}));
    // The text "1e2" is read in exponent form, giving 100.
    EXPECT_FLOAT_EQ(RWGpCardConstVOStatic::maxReward, 100.0f);
    // This list came as the string "[0.5, 1.5]", while propLimit above came as a real JSON array.
    // Both forms give a list.
    EXPECT_EQ(RWGpCardConstVOStatic::rewardRange, (std::vector<float>{0.5f, 1.5f}));
    ASSERT_EQ(PpCardConstVOStatic::propUseCountRate.size(), 2u);
    EXPECT_FLOAT_EQ(PpCardConstVOStatic::propUseCountRate.at("0"), 0.5f);
    EXPECT_FLOAT_EQ(PpCardConstVOStatic::propUseCountRate.at("b"), 2.0f);
}

TEST_F(ConfigStaticTest, AMissingRowStopsTheFillingThereAndTheParseGoesOn) {
    // Statics keep their values between parses, so these three are seeded with values the document
    // does not contain. Finding them again afterwards proves that the filling did not touch them.
    GpCardConstVOStatic::gpCard1DailyLimit = -3;
    GpCardConstVOStatic::revivalLimit = -4;
    GpCardConstVOStatic::propLimit = {9};
    // Id 3 is left out while 4 and 5 are present, which separates stopping at the gap from
    // skipping over it.
    const std::string gpCardConst =
        R"([{"id":1,"staticValue":"tier"},{"id":2,"staticValue":7},{"id":4,"staticValue":1},{"id":5,"staticValue":[1]}])";
    // The list and the object suit the accessors of the other two tables, so the one error line
    // expected is GpCardConst's.
    Parse(R"({"AppCommon":)" + Rows(11, {}) + R"(,"GpCardConst":)" + gpCardConst + R"(,"RWGpCardConst":)" +
          Rows(4, {{3, "[1]"}}) + R"(,"PpCardConst":)" + Rows(1, {{1, "{}"}}) + "}");

    EXPECT_EQ(support::ErrorLines(), (std::vector<std::string>{"VOName GpCardConst InitVOStatic error"}));
    EXPECT_EQ(GpCardConstVOStatic::GpCardTableName, "tier");
    EXPECT_FLOAT_EQ(GpCardConstVOStatic::GpCardMaxReward, 7.0f);
    // The fields are filled in id order. Rows 1 and 2 gave "tier" and 7, then the gap at 3 ended
    // the filling, so the 1 and [1] of rows 4 and 5 never reached their fields.
    EXPECT_EQ(GpCardConstVOStatic::gpCard1DailyLimit, -3);
    EXPECT_EQ(GpCardConstVOStatic::revivalLimit, -4);
    EXPECT_EQ(GpCardConstVOStatic::propLimit, (std::vector<int32_t>{9}));
    EXPECT_EQ(completeCount, 1);
    // The gap affects the static fields and not the table, which holds the four rows that were
    // given.
    EXPECT_EQ(GpCardConstVOModel::Instance().GetCount(), 4);
}

}  // namespace
}  // namespace config_test
