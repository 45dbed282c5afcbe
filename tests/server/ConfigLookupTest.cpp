// The lookups of a configuration table: positions, ids, keys, first and last rows.
#include <gtest/gtest.h>

#include <string>

#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/CheckInVOModel.h"
#include "server/config/vo/CoinTask1VOModel.h"
#include "server/config/vo/CoinTask2VOModel.h"
#include "server/config/vo/EliminateScoreVOModel.h"
#include "server/config/vo/LanguageVOModel.h"
#include "server/config/vo/RWGpCardConstVOModel.h"
#include "server/config/vo/TargetScoresVOModel.h"
#include "tests/server/ConfigFixture.h"
#include "tests/support/LogCapture.h"

namespace config_test {
namespace {

// Loads small inline documents through the real parse path, so that the lookups are tested on
// tables filled the way the program fills them.
class ConfigLookupTest : public ConfigFixture {
protected:
    // Registers every table and parses `json` as the built-in document (unchecked: the program skips tables
    // it does not know, which the packer refuses).
    void ParseAll(const std::string& json) {
        // Tables have to be registered before parsing, since a table the registry does not know is
        // skipped.
        ConfigMgrRegister::AutoRegisterConfig();
        WriteBuiltIn(Encode(json));
        ConfigMgr::Instance().ParseAllConfig();
        // The count runs for the whole test, so ParseAll fits one call per test; a second would
        // bring it to 2. A failure here leaves only this helper, not the test body.
        ASSERT_EQ(completeCount, 1);
    }
};

TEST_F(ConfigLookupTest, DuplicateIdsAreBothKeptAndTheLaterOneIsFoundById) {
    ParseAll(R"({"EliminateScore":[{"id":7,"score":1},{"id":7,"score":2},{"id":8,"score":3}]})");
    const EliminateScoreVOModel& table = EliminateScoreVOModel::Instance();
    EXPECT_EQ(table.GetCount(), 3);
    ASSERT_NE(table.GetVO(7), nullptr);
    EXPECT_EQ(table.GetVO(7)->score, 2);
    // Compares addresses: id 7 leads to the row at position 1, the later of the two, while
    // position 0 still holds the earlier one with score 1.
    EXPECT_EQ(table.GetVO(7), table.GetVOByIndex(1));
    EXPECT_EQ(table.GetVOByIndex(0)->score, 1);
    // The index member is the row's position in the document and has no link to its id.
    EXPECT_EQ(table.GetVOByIndex(0)->index, 0);
    EXPECT_EQ(table.GetVOByIndex(2)->index, 2);
    // Rows are handed out from the table's own list, never copied.
    EXPECT_EQ(table.GetVO(8), &table.GetList()[2]);
    EXPECT_EQ(table.GetVO(9), nullptr);
    EXPECT_FALSE(table.HasId(9));
    EXPECT_TRUE(table.HasId(8));
}

TEST_F(ConfigLookupTest, PositionsOutsideTheTableGiveNoRow) {
    ParseAll(R"({"TargetScores":[{"id":1},{"id":2},{"id":3}]})");
    const TargetScoresVOModel& table = TargetScoresVOModel::Instance();
    // Covers both sides of each limit of a three-row table, where 0 to 2 are valid, plus the
    // extremes of the integer type.
    for (const int32_t index : {-1, 0, 2, 3, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        const bool inside = index >= 0 && index < 3;
        EXPECT_EQ(table.HasIndex(index), inside);
        EXPECT_EQ(table.GetVOByIndex(index) != nullptr, inside);
    }
}

TEST_F(ConfigLookupTest, OnlyLanguageAndRWGpCardConstAnswerKeys) {
    // Every table gets one row with a key.
    std::string json = "{";
    for (const auto& row : ConfigMgrRegister::Tables())
        json += std::string(json.size() > 1 ? "," : "") + "\"" + row.name + R"(":[{"id":1,"key":"k"}])";
    json += "}";
    ParseAll(json);
    for (const auto& row : ConfigMgrRegister::Tables()) {
        SCOPED_TRACE(row.name);
        const IVOModel* table = ConfigMgr::Instance().GetConfigVOModel(row.name);
        ASSERT_NE(table, nullptr);
        const std::string name = row.name;
        // The rows all carry the key "k" in the document, yet just these two tables look it up;
        // the others answer false even for a key their row was given.
        EXPECT_EQ(table->HasKey("k"), name == "Language" || name == "RWGpCardConst");
        EXPECT_FALSE(table->HasKey("x"));
        EXPECT_EQ(table->GetBaseVO(1)->VOName(), name);
    }
    // The string argument selects the lookup by key and the number the lookup by id; both must
    // arrive at the same row object.
    EXPECT_EQ(LanguageVOModel::Instance().GetVO(std::string("k")), LanguageVOModel::Instance().GetVO(1));
    EXPECT_EQ(RWGpCardConstVOModel::Instance().GetVO(std::string("k")), RWGpCardConstVOModel::Instance().GetVO(1));
    EXPECT_EQ(CheckInVOModel::Instance().GetVO(std::string("k")), nullptr);
    EXPECT_EQ(LanguageVOModel::Instance().GetVO(std::string("x")), nullptr);
}

TEST_F(ConfigLookupTest, FirstAndLastRowsOfAFullAndOfAnEmptyTable) {
    // The ids 5, 6 and 9 differ from the positions 0 to 2, so an id returned in place of a
    // position would be noticed. The unregistered table must not disturb the parse.
    ParseAll(R"({"CheckIn":[{"id":5},{"id":6},{"id":9}],"Unknown":[{"id":1}]})");
    const CheckInVOModel& full = CheckInVOModel::Instance();
    EXPECT_EQ(full.GetFirstVO(), full.GetVOByIndex(0));
    EXPECT_EQ(full.GetLastVO(), full.GetVOByIndex(2));
    EXPECT_EQ(full.GetFirstVOIndex(), 0);
    EXPECT_EQ(full.GetLastVOIndex(), 2);
    EXPECT_EQ(full.GetFirstVOId(), 5);
    EXPECT_EQ(full.GetLastVOId(), 9);

    // A table absent from the document is empty, without an error.
    const TargetScoresVOModel& empty = TargetScoresVOModel::Instance();
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetFirstVO(), nullptr);
    EXPECT_EQ(empty.GetLastVO(), nullptr);
    // An empty table returns null where a row is asked for, but has no valid position or id to
    // return, so those four calls throw. Check GetCount first.
    EXPECT_THROW(empty.GetFirstVOIndex(), runtime::InvalidOperationException);
    EXPECT_THROW(empty.GetLastVOIndex(), runtime::InvalidOperationException);
    EXPECT_THROW(empty.GetFirstVOId(), runtime::InvalidOperationException);
    EXPECT_THROW(empty.GetLastVOId(), runtime::InvalidOperationException);
    EXPECT_FALSE(support::CapturedContains("[JsonConfigParser]"));
}

TEST_F(ConfigLookupTest, VariantRowsShareTheirTypeAndAnswerTheirOwnTable) {
    // The row also has a member that its type does not define; parsing ignores it and still fills
    // the rest.
    ParseAll(R"({"CoinTask1":[{"id":1,"reward":5,"combo":[1,2],"unknown":true}],"CoinTask2":[{"id":1,"reward":6}]})");
    const CoinTask1VO* one = CoinTask1VOModel::Instance().GetVO(1);
    const CoinTask2VO* two = CoinTask2VOModel::Instance().GetVO(1);
    ASSERT_TRUE(one && two);
    // Reading the name through the shared base type shows that the call is virtual: it yields the
    // row's own table, CoinTask1.
    const BaseCoinTaskVO* base = one;
    EXPECT_EQ(base->VOName(), "CoinTask1");
    EXPECT_EQ(two->VOName(), "CoinTask2");
    EXPECT_EQ(one->FileName(), "Config");
    EXPECT_EQ(one->reward, 5);
    EXPECT_EQ(one->combo, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(two->reward, 6);
    // The second row gives no combo, so the list stays empty rather than taking anything from the
    // other variant.
    EXPECT_TRUE(two->combo.empty());
    EXPECT_EQ(CoinTask1VOModel::Instance().FileName(), "Config");
}

TEST_F(ConfigLookupTest, DisposingATableEmptiesItAndTheNextUseMakesANewOne) {
    ParseAll(R"({"AppCommon":[{"id":1}]})");
    EXPECT_EQ(AppCommonVOModel::Instance().GetCount(), 1);
    ConfigMgr::Instance().Dispose();
    // Instance() makes a fresh empty table here, and the registry count below stays 0: using a
    // table does not register it.
    EXPECT_EQ(AppCommonVOModel::Instance().GetCount(), 0);
    EXPECT_EQ(ConfigMgr::Instance().GetConfigCount(), 0);
}

}  // namespace
}  // namespace config_test
