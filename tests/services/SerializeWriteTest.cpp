/*
 * Checks the exact text SerializeUtil produces from records, containers, floats and dates, and
 * that this text reads back to the same values. Most tests compare against a full literal, so
 * member order, spacing and number format are all part of what is fixed. The records come from the
 * shared header, where the order in the record macro sets the order of the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SerializeTestRecords.h"

namespace serialize_test {
namespace {

// One literal covers the whole record. The std::map comes out sorted by its integer keys, 3 before
// 12 although 12 was given first, while the ordered map keeps spin before login as inserted.
TEST(SerializeWrite, EveryMemberInDeclarationOrderWithNullsEnumsAndShortestFloats) {
    Sample s;
    s.gpCardCurrentReward = 0.1f;
    s.dailyLevelChestDict = {{12, true}, {3, false}};
    s.daily["spin"] = 2;
    s.daily["login"] = 1;
    s.colour = Colour::Blue;
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the last digit.
    s.data_ver = 9007199254740993;
    EXPECT_EQ(SerializeUtil::ToJson(s),
              R"({"curLevel":1,"data_ver":9007199254740993,"useNewDiff":true,"gpCardCurrentReward":0.1,)"
              R"("coin":500.0,"_coin":"0","gpCardTableName":"","colour":5,"switch":0,"propCount":[1,1,1,1],)"
              R"("dailyLevelChestDict":{"3":false,"12":true},"daily":{"spin":2,"login":1},"lastReward":null,)"
              R"("conf_hash":null,"ads":null,"reward":{"c":0,"get":0}})");
}

TEST(SerializeWrite, IndentedWriterUsesTwoSpaces) {
    TaskReward r;
    r.c = 3;
    EXPECT_EQ(SerializeUtil::ToJsonIndented(r), "{\n  \"c\": 3,\n  \"get\": 0\n}");
    EXPECT_EQ(SerializeUtil::ToJsonIndented(Empty{}), "{}");
    EXPECT_EQ(SerializeUtil::ToJson(Empty{}), "{}");
}

// A float is written with the fewest digits that still identify it as a float; widened to double,
// 0.1f would show as 0.10000000149011612. Whole values keep ".0", and the non-finite ones become
// quoted words because JSON has no literal for them.
TEST(SerializeWrite, FloatsInShortestFormAndNonFiniteAsText) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-2.5f, "-2.5"},
        {0.3f, "0.3"},
        {123456.79f, "123456.79"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(SerializeUtil::ToJson(value), text);
        // What is written reads back as the same float.
        const float back = SerializeUtil::ToObject<float>(text);
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, value) << text;
        }
    }
    EXPECT_EQ(SerializeUtil::ToJson(0.1), "0.1");
    EXPECT_EQ(SerializeUtil::ToJson(std::vector<float>{0.7f, 2.0f}), "[0.7,2.0]");
}

// Comparing the text of the copy with the first text covers the members without listing them. The
// name mixes UTF-8, quotes, a backslash and a line break to exercise the escaping.
TEST(SerializeWrite, RoundTripKeepsEveryValue) {
    Sample s;
    s.curLevel = -3;
    s.gpCardCurrentReward = 2.7f;
    s.gpCardTableName = "Zo\xC3\xAB \"quoted\" \\ \n";
    s.lastReward = std::make_shared<TaskReward>();
    s.lastReward->get = 8;
    s.conf_hash = "";
    s.ads = Json::parse(R"({"b":1,"a":[true,null]})");
    // Emptied on purpose: the default has four entries, so an empty array must replace them on
    // reading.
    s.propCount.clear();
    const std::string text = SerializeUtil::ToJson(s);
    const Sample back = SerializeUtil::ToObject<Sample>(text);
    EXPECT_EQ(SerializeUtil::ToJson(back), text);
    EXPECT_EQ(back.gpCardTableName, s.gpCardTableName);
    EXPECT_EQ(back.conf_hash, "");
    EXPECT_EQ(back.lastReward->get, 8);
}

// Members of the outermost base come first: type, then err, then data. The raw mJson field is not
// written.
TEST(SerializeWrite, EnvelopeWithBaseMembersFirst) {
    S2C_heartbeat beat;
    beat.data.time = 42;
    EXPECT_EQ(SerializeUtil::ToJson(beat), R"({"type":"S2C_heartbeat","err":"","data":{"time":42}})");

    // Written through a base reference as the given derived type; a different type is refused.
    const BaseJsonProto& base = beat;
    EXPECT_EQ(SerializeUtil::ToJson<S2C_heartbeat>(base), SerializeUtil::ToJson(beat));
    const BaseJsonProto other;
    // The actual type of the object is checked at run time, and a plain base object is not a
    // heartbeat.
    EXPECT_THROW(SerializeUtil::ToJson<S2C_heartbeat>(other), runtime::InvalidCastException);
    // Naming a base writes the whole object, as its own type.
    EXPECT_EQ(SerializeUtil::ToJson<BaseJsonProto>(beat), SerializeUtil::ToJson(beat));
}

// The stray byte is replaced by U+FFFD, the bytes EF BF BD. Reading is stricter and refuses the
// same byte.
TEST(SerializeWrite, BadUtf8IsReplacedNotThrown) {
    EXPECT_EQ(SerializeUtil::ToJson(std::string("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

// Hours run from 00 to 23: 15 is not written as 03, and midnight is 00, not 12.
TEST(SerializeWrite, DatesKeepTheAfternoonHours) {
    EXPECT_EQ(SerializeUtil::ToJson(runtime::DateTime(2024, 3, 1, 15, 5, 9)), "\"2024/03/01 15:05:09\"");
    EXPECT_EQ(SerializeUtil::ToJson(runtime::DateTime(2024, 3, 1, 0, 5, 9)), "\"2024/03/01 00:05:09\"");
}

// A null pointer and an unset optional are both written as null, and integer keys become quoted
// text.
TEST(SerializeWrite, MapsWithOptionalAndSharedValues) {
    std::map<std::string, std::shared_ptr<TaskReward>> byName{{"a", nullptr}, {"b", std::make_shared<TaskReward>()}};
    EXPECT_EQ(SerializeUtil::ToJson(byName), R"({"a":null,"b":{"c":0,"get":0}})");
    std::unordered_map<int64_t, std::optional<int32_t>> byId{{7, std::nullopt}};
    EXPECT_EQ(SerializeUtil::ToJson(byId), R"({"7":null})");
    EXPECT_EQ(SerializeUtil::ToJson(std::vector<std::string>{}), "[]");
}

}  // namespace
}  // namespace serialize_test
