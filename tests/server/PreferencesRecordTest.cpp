/*
 * Checks the preferences record by itself, without the manager: text goes through SerializeUtil
 * into a Preferences object and, in some tests, back to JSON. The tests pin down the defaults, the
 * member names and written forms, and how damaged input is handled. Bad members must not cost the
 * rest of the record, so the log is examined next to the values to tell a quiet default from a
 * reported repair.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/preferences/Preferences.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/support/LogCapture.h"

namespace {

using ::testing::ElementsAre;

// Members absent from the text keep their defaults, so a test names just the ones it is about.
Preferences Read(const std::string& text) {
    return SerializeUtil::ToObject<Preferences>(text);
}

class PreferencesRecordTest : public ::testing::Test {
protected:
    // Captured log lines are shared by the process; without clearing them, the counts below would
    // include lines of earlier tests.
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
};

TEST_F(PreferencesRecordTest, AnEmptyRecordHoldsTheDefaults) {
    const Preferences p = Read("{}");
    EXPECT_EQ(p.coin, 500);
    EXPECT_EQ(p.curLevel, 1);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.curSuperRewardId, 1);
    EXPECT_THAT(p.propCount, ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(p.curPropTimes, ElementsAre(0, 0, 0, 0));
    EXPECT_TRUE(p.useNewDiff);
    EXPECT_TRUE(p.isStartNewGame);
    EXPECT_TRUE(p.configFlag);
    EXPECT_EQ(p._coin, "0");
    EXPECT_EQ(p._acc_coin, "0");
    EXPECT_EQ(p.date, "");
    EXPECT_EQ(p.lastLevel, nullptr);
    EXPECT_FALSE(p.gpCardTableName.has_value());

    // Everything else is 0, false, empty or null: compare the written form with the defaults taken out.
    Json rest = SerializeUtil::ToJsonDocument(p);
    // A member added to the record or taken from it changes this count, which is the sign to
    // update the checks of the defaults.
    ASSERT_EQ(rest.size(), 63u);
    for (const char* set : {"coin", "curLevel", "level", "curSuperRewardId", "propCount", "curPropTimes", "useNewDiff",
                            "isStartNewGame", "configFlag", "_coin", "_acc_coin", "date"})
        rest.erase(set);
    for (const auto& [name, value] : rest.items()) {
        // Null covers unset optionals and pointers, and structured but empty covers lists and
        // maps. An empty string is none of these, which is why date is checked above and taken
        // out.
        const bool zero = value.is_null() || value == false || value == 0 || (value.is_structured() && value.empty());
        EXPECT_TRUE(zero) << name << " = " << value.dump();
    }
}

TEST_F(PreferencesRecordTest, ReceivedMembersReplaceAndUndeclaredOnesAreIgnored) {
    const Preferences p =
        Read(R"({"propCount":[0,2,0,5],"curLevel":7,"noSuchKey":{"a":1},"_coin":"123456789012345678901"})");
    // The received list takes the place of the default one; appending would have given eight
    // entries.
    EXPECT_THAT(p.propCount, ElementsAre(0, 2, 0, 5));
    EXPECT_EQ(p.curLevel, 7);
    EXPECT_EQ(p._coin, "123456789012345678901");
    EXPECT_TRUE(support::ErrorLines().empty());
}

// The members set here are those whose written form is least obvious: a float, a number kept as
// text, maps with number keys, nested maps and the board.
TEST_F(PreferencesRecordTest, ARoundTripKeepsEveryNameAndForm) {
    Preferences p;
    p.gpCardCurrentReward = 0.1f;
    p._coin = "98765432109876543210";
    p.dailyLevelChestDict[12] = true;
    p.claim_dailytasks["login"]["3"] = TaskReward(3, 1);
    p.daily["play"] = 2;
    p.lastLevel = std::make_shared<LevelData>();
    p.lastLevel->blockColors[9][0] = 5;
    p.lastLevel->blockTypes[9][0] = BlockType::Chest;
    p.gpCardTableName = "GpCard1";
    p.data_ver = 1LL << 40;

    const std::string text = SerializeUtil::ToJson(p);
    EXPECT_NE(text.find(R"("gpCardCurrentReward":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("_coin":"98765432109876543210")"), std::string::npos);
    // JSON keys are strings, so the integer key 12 is written as "12" and must be turned back when
    // read.
    EXPECT_NE(text.find(R"("dailyLevelChestDict":{"12":true})"), std::string::npos);
    EXPECT_NE(text.find(R"("claim_dailytasks":{"login":{"3":{"c":3,"get":1}}})"), std::string::npos);

    const Preferences back = Read(text);
    // Comparing the text written a second time covers each member at once, also those this test
    // does not name.
    EXPECT_EQ(SerializeUtil::ToJson(back), text);
    ASSERT_NE(back.lastLevel, nullptr);
    EXPECT_EQ(*back.lastLevel, *p.lastLevel);
    // The board's columns run over x: entry [9][0] is the last column's bottom cell.
    const Json board = SerializeUtil::Parse(text)["lastLevel"];
    EXPECT_EQ(board["blockColors"][9][0], 5);
    EXPECT_EQ(board["blockTypes"][9][0], 2);
}

// Reading alone does not settle the length of the two prop lists; RepairPropArrays, called after
// it, brings both to four entries.
TEST_F(PreferencesRecordTest, DamagedMembersAreRepairedOrKeepTheirDefaults) {
    struct Case {
        std::string text;
        std::vector<int32_t> propCount;
        std::vector<int32_t> curPropTimes;
        bool warned;
    };
    // Null gives the full default, a short list is filled up with that list's own default, 1 for
    // propCount and 0 for curPropTimes, and a long one is cut: six entries become 1, 2, 3, 4. A
    // list of the right length is left alone without a warning.
    const std::vector<Case> cases = {
        {R"({"propCount":null,"curPropTimes":null})", {1, 1, 1, 1}, {0, 0, 0, 0}, true},
        {R"({"propCount":[3],"curPropTimes":[2,2]})", {3, 1, 1, 1}, {2, 2, 0, 0}, true},
        {R"({"propCount":[1,2,3,4,5,6]})", {1, 2, 3, 4}, {0, 0, 0, 0}, true},
        {R"({"propCount":[4,3,2,1]})", {4, 3, 2, 1}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        engine::Debug::ClearCaptured();
        Preferences p = Read(c.text);
        p.RepairPropArrays();
        EXPECT_EQ(p.propCount, c.propCount) << c.text;
        EXPECT_EQ(p.curPropTimes, c.curPropTimes) << c.text;
        EXPECT_EQ(!support::CapturedLinesOf(engine::LogType::Warning).empty(), c.warned) << c.text;
    }

    // Null collections read as empty; a member of the wrong kind is logged and keeps its default, and the rest
    // of the record is still read.
    engine::Debug::ClearCaptured();
    const Preferences p = Read(R"({"daily":null,"fetchedPassRewardLevel":null,"coin":"lots","curLevel":9})");
    EXPECT_TRUE(p.daily.empty());
    EXPECT_TRUE(p.fetchedPassRewardLevel.empty());
    EXPECT_EQ(p.coin, 500);
    EXPECT_EQ(p.curLevel, 9);
    // The one error is for coin; null collections are accepted without one.
    EXPECT_EQ(support::ErrorLines().size(), 1u);
}

// A board is kept only if both grids are ten by ten and their values are in range. Otherwise
// lastLevel becomes null as a whole, and the members around it are still read.
TEST_F(PreferencesRecordTest, ASavedBoardOfAnotherShapeIsNoBoard) {
    // The column holds each color value from 0 to 5, and ten copies of it make a full grid that is
    // valid for colors but not for types.
    std::string column = "[0,1,2,3,4,5,0,1,2,3]";
    std::string ten = "[" + column;
    for (int i = 1; i < 10; ++i)
        ten += "," + column;
    ten += "]";
    const std::string zeros =
        "[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
        "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
        "[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],"
        "[0,0,0,0,0,0,0,0,0,0]]";
    struct Case {
        std::string board;
        bool kept;
    };
    // The rejected boards are, in order: null, no types, one short column, nine columns, type
    // values above 2, text for a grid, and a list for the board. The nine-column grid is made by
    // cutting the last column with its comma and the closing bracket, then closing the list again.
    const std::vector<Case> cases = {
        {R"({"blockColors":)" + ten + R"(,"blockTypes":)" + zeros + "}", true},
        {"null", false},
        {R"({"blockColors":)" + ten + "}", false},
        {R"({"blockColors":[[1,2]],"blockTypes":)" + zeros + "}", false},
        {R"({"blockColors":)" + ten.substr(0, ten.size() - column.size() - 2) + R"(],"blockTypes":)" + zeros + "}",
         false},
        {R"({"blockColors":)" + zeros + R"(,"blockTypes":)" + ten + "}", false},  // types go up to 2
        {R"({"blockColors":"x","blockTypes":)" + zeros + "}", false},
        {"[]", false},
    };
    for (const Case& c : cases) {
        engine::Debug::ClearCaptured();
        const Preferences p = Read(R"({"curLevel":4,"lastLevel":)" + c.board + "}");
        EXPECT_EQ(p.lastLevel != nullptr, c.kept) << c.board;
        EXPECT_EQ(p.curLevel, 4);
        // Null is the normal form of having no board and stays quiet; the other rejected shapes
        // must leave a warning.
        EXPECT_EQ(!support::CapturedLinesOf(engine::LogType::Warning).empty(), !c.kept && c.board != "null") << c.board;
    }
    const Preferences p = Read(R"({"lastLevel":{"blockColors":)" + ten + R"(,"blockTypes":)" + zeros + "}}");
    // The columns are identical, so the second index alone decides the value: entry 5 is 5 in
    // column 3 and in column 0.
    EXPECT_EQ(p.lastLevel->blockColors[3][5], 5);
    EXPECT_EQ(p.lastLevel->blockColors[0][5], 5);
}

}  // namespace
