// The packer's check and encoding, the packed document of the build, and the shipped tables in a booted program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "server/config/statics/AppCommonVOStatic.h"
#include "server/config/statics/GpCardConstVOStatic.h"
#include "server/config/statics/PpCardConstVOStatic.h"
#include "server/config/statics/RWGpCardConstVOStatic.h"
#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/CheckInVOModel.h"
#include "server/config/vo/CoinTask1VOModel.h"
#include "server/config/vo/CoinTask2VOModel.h"
#include "server/config/vo/EliminateScoreVOModel.h"
#include "server/config/vo/GpCardConstVOModel.h"
#include "server/config/vo/GpCardVOModel.h"
#include "server/config/vo/LanguageVOModel.h"
#include "server/config/vo/LevelExpVOModel.h"
#include "server/config/vo/LevelGenerateVOModel.h"
#include "server/config/vo/LongTermRewardVOModel.h"
#include "server/config/vo/PassCoin1VOModel.h"
#include "server/config/vo/PassCoin2VOModel.h"
#include "server/config/vo/PpCardConstVOModel.h"
#include "server/config/vo/PpCardVOModel.h"
#include "server/config/vo/PropLimitVOModel.h"
#include "server/config/vo/PropRedeemVOModel.h"
#include "server/config/vo/RWGpCardConstVOModel.h"
#include "server/config/vo/RandomChest1VOModel.h"
#include "server/config/vo/RandomChest2VOModel.h"
#include "server/config/vo/RedeemVOModel.h"
#include "server/config/vo/RewardScoresVOModel.h"
#include "server/config/vo/ShareConfigVOModel.h"
#include "server/config/vo/SpinVOModel.h"
#include "server/config/vo/SuperReward1VOModel.h"
#include "server/config/vo/SuperReward2VOModel.h"
#include "server/config/vo/TargetScoresVOModel.h"
#include "server/config/vo/TaskVOModel.h"
#include "server/config/vo/gpCard1VOModel.h"
#include "tests/server/ConfigFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgramHarness.h"

namespace config_test {
namespace {

// Whether every member the source row gives reads back the same from the parsed row (numbers as floats).
bool SameValue(const Json& source, const Json& loaded) {
    // Rows hold fractions as floats, so both sides are narrowed first. A source value of 0.1 would
    // otherwise differ from 0.1f widened back to double. It also makes 5 equal to 5.0.
    if (source.is_number() && loaded.is_number())
        return static_cast<float>(source.get<double>()) == static_cast<float>(loaded.get<double>());
    if (source.is_array() && loaded.is_array()) {
        // Arrays must agree in length and order; this check also keeps loaded[i] in range below.
        if (source.size() != loaded.size())
            return false;
        for (size_t i = 0; i < source.size(); ++i) {
            if (!SameValue(source[i], loaded[i]))
                return false;
        }
        return true;
    }
    if (source.is_object() && loaded.is_object()) {
        // Goes through the source's members only, so the loaded row may have more: members the
        // document leaves out appear there with their defaults.
        for (const auto& [name, value] : source.items()) {
            if (!loaded.contains(name) || !SameValue(value, loaded[name]))
                return false;
        }
        return true;
    }
    // Strings, booleans and null are compared exactly, and so are values of different kinds: the
    // number 1 against the string "1" ends here as unequal.
    return source == loaded;
}

// M is a table class; its TableName selects the rows in the source document and its singleton
// supplies the parsed ones.
template <typename M>
void ExpectRowsEqualSource(const Json& source) {
    const std::string name = M::TableName;
    SCOPED_TRACE(name);
    const Json& rows = source.at(name);
    // Equal counts are required first, because the loop below indexes the parsed list by source
    // position. A failure returns from this helper alone, so the remaining tables are still
    // compared.
    ASSERT_EQ(static_cast<size_t>(M::Instance().GetCount()), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The parsed row is turned back into JSON, so one comparison serves all the row types
        // without naming their members.
        const Json loaded = SerializeUtil::ToJsonDocument(M::Instance().GetList()[i]);
        EXPECT_TRUE(SameValue(rows[i], loaded)) << rows[i].dump() << " read as " << loaded.dump();
    }
}

template <typename... M>
void ExpectAllRowsEqualSource(const Json& source) {
    (ExpectRowsEqualSource<M>(source), ...);
}

using ConfigPackerTest = ConfigFixture;

// Sends the shipped document round the full path: packed, stored as the built-in asset, parsed
// into tables, then compared row by row with the same source text parsed directly.
TEST_F(ConfigPackerTest, ThePackedShippedDocumentLoadsRowsEqualToTheSource) {
    const std::string source = ShippedSource();
    ConfigMgrRegister::AutoRegisterConfig();
    WriteBuiltIn(Pack(source));
    ConfigMgr::Instance().ParseAllConfig();
    ASSERT_EQ(completeCount, 1);
    // Completion alone is not enough: the parse must also have logged no error.
    EXPECT_TRUE(support::ErrorLines().empty());
    // The table types are listed by hand, so a newly added table has to be added here to be
    // compared.
    ExpectAllRowsEqualSource<AppCommonVOModel, CheckInVOModel, CoinTask1VOModel, CoinTask2VOModel,
                             EliminateScoreVOModel, gpCard1VOModel, GpCardConstVOModel, GpCardVOModel, LanguageVOModel,
                             LevelExpVOModel, LevelGenerateVOModel, LongTermRewardVOModel, RWGpCardConstVOModel,
                             PassCoin1VOModel, PassCoin2VOModel, PpCardConstVOModel, PpCardVOModel, PropLimitVOModel,
                             PropRedeemVOModel, RandomChest1VOModel, RandomChest2VOModel, RedeemVOModel,
                             RewardScoresVOModel, ShareConfigVOModel, SpinVOModel, SuperReward1VOModel,
                             SuperReward2VOModel, TargetScoresVOModel, TaskVOModel>(SerializeUtil::Parse(source));
}

TEST_F(ConfigPackerTest, ABrokenSourceFailsNamingTheTableAndTheRow) {
    // Each case pairs a faulty document with fragments the error must contain, so an author can
    // find the faulty row from the message alone.
    struct Case {
        const char* source;
        std::vector<std::string> named;
    };
    // Row numbers count from 0, so the third GpCardConst row is "row 2". The id is added once it
    // is known to be valid, as in "row 1 (id 3)". The id 3000000000 is a whole number but exceeds
    // the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {R"({"AppCommon":[{"id":1}],"Levels":[]})", {"\"Levels\"", "not a configuration table"}},
        {R"({"GpCardConst":[{"id":1},{"id":2},{"staticKey":"x"}]})", {"\"GpCardConst\"", "row 2", "integer id"}},
        {R"({"Spin":[{"id":1.5}]})", {"\"Spin\"", "row 0", "integer id"}},
        {R"({"LevelGenerate":[{"id":1},{"id":3,"countArr":"many"}]})",
         {"\"LevelGenerate\"", "row 1 (id 3)", "countArr"}},
        {R"({"Task":[{"id":1,"desc":{"a":1}}]})", {"\"Task\"", "row 0 (id 1)", "desc"}},
        {R"({"Task":[{"id":3000000000}]})", {"\"Task\"", "row 0"}},
        {R"({"Task":{"id":1}})", {"\"Task\"", "not an array"}},
        {R"({"Task":[7]})", {"\"Task\"", "row 0"}},
        {R"([1,2])", {"not a JSON object"}},
        {R"({"Task":[)", {"not JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            Pack(c.source);
            // Reached only when Pack did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "the source was accepted";
        } catch (const ConfigSourceException& e) {
            for (const std::string& part : c.named)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            // The message is meant for people to read and must not reveal the encryption key.
            EXPECT_EQ(std::string(e.what()).find(key), std::string::npos);
        }
    }
    // The counterpart to the cases above: the same check accepts the shipped document, so it is
    // not simply refusing everything.
    EXPECT_NO_THROW(ConfigPacker::Check(ShippedSource()));
}

TEST_F(ConfigPackerTest, TheBuildPacksTheShippedSourceIntoTheGeneratedResources) {
    const std::string packed =
        ReadFile(std::string(GLIMWICK_GENERATED_ASSETS_DIR) + "/Data/Config/20200624170446.bytes");
    // ReadFile gives an empty string for an absent file, so this separates a document that was not
    // generated from one that fails to decode.
    ASSERT_FALSE(packed.empty());
    // Decodes to raw JSON rows by table name without filling any table class, so the comparison
    // below can be exact, with no allowance for floats or defaults.
    const auto dict = JsonConfigParser::ReadConfig(packed);
    const Json source = SerializeUtil::Parse(ShippedSource());
    // Equal sizes together with the lookup of each source name below mean that neither side has a
    // table the other lacks.
    EXPECT_EQ(dict->size(), source.size());
    for (const auto& [name, rows] : source.items())
        EXPECT_EQ(dict->at(name), rows) << name;
}

// The shipped document in a booted program, read through the generated resources root.
TEST(ShippedConfigTest, ABootedProgramParsesTheTwentyNineTablesAndFillsEveryAccessor) {
    // The harness boots the program itself, so this test does not derive from ConfigFixture, which
    // would set up a second engine and its own empty resources.
    support::ProgramHarness program;
    program.Boot();
    int completions = 0;
    // Added after Boot, so the counter covers just the explicit parse below. It captures a local
    // by reference and must not be triggered after the test ends.
    AppDispatcher::Instance().AddListener(
        AppMsg::System_ConfigInitComplete,
        AppDispatcher::OnEvent::Lambda(&program, [&](const std::any&) { ++completions; }));
    ASSERT_EQ(ConfigMgr::Instance().GetConfigCount(), 29);
    // Drops the lines logged while booting, so the log checks below speak for this parse alone.
    engine::Debug::ClearCaptured();
    ConfigMgr::Instance().ParseAllConfig();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(program.Logged("[ConfigMgr]Total Config Number:29"));
    EXPECT_TRUE(program.Logged("[Config]Parse: Task - R_任务表_A.xlsx"));
    EXPECT_TRUE(program.Logged("[ConfigMgr]Parse End"));
    // The text after << is evaluated only when the check fails, and then the list has at least one
    // line, so front() is valid.
    EXPECT_TRUE(support::ErrorLines().empty()) << support::ErrorLines().front();

    // Every accessor is filled.
    EXPECT_GT(AppCommonVOStatic::InviteReward, 0);
    EXPECT_GT(AppCommonVOStatic::PropConsumeCredit, 0);
    EXPECT_GT(AppCommonVOStatic::GoldBlockPercent, 0);
    EXPECT_GT(AppCommonVOStatic::GoldBlockLimit, 0);
    EXPECT_GT(AppCommonVOStatic::GoldBlockReward, 0);
    // Each share text must keep both numbered placeholders; an edit that drops one fails here and
    // prints the text.
    for (const std::string* share :
         {&AppCommonVOStatic::ShareContentWhiteList, &AppCommonVOStatic::ShareContentBlackList,
          &AppCommonVOStatic::ShareContentPayPalTrial}) {
        EXPECT_NE(share->find("{0}"), std::string::npos) << *share;
        EXPECT_NE(share->find("{1}"), std::string::npos) << *share;
    }
    EXPECT_FALSE(AppCommonVOStatic::PrivacyPolicyLink.empty());
    EXPECT_EQ(AppCommonVOStatic::ShowBanner, 1);
    EXPECT_GT(AppCommonVOStatic::CanShowInterstitial, 0);
    // The accessor holds the name of another table, so the value must stay equal to a table that
    // exists, here gpCard1.
    EXPECT_EQ(GpCardConstVOStatic::GpCardTableName, "gpCard1");
    EXPECT_GT(GpCardConstVOStatic::GpCardMaxReward, 0);
    EXPECT_GT(GpCardConstVOStatic::gpCard1DailyLimit, 0);
    EXPECT_GT(GpCardConstVOStatic::revivalLimit, 0);
    EXPECT_EQ(GpCardConstVOStatic::propLimit.size(), 4u);
    EXPECT_GT(RWGpCardConstVOStatic::maxReward, 0);
    EXPECT_GT(RWGpCardConstVOStatic::dayLimitRewardCount, 0);
    EXPECT_FALSE(RWGpCardConstVOStatic::rewardRange.empty());
    EXPECT_GT(RWGpCardConstVOStatic::rewardCD, 0);
    EXPECT_FALSE(PpCardConstVOStatic::propUseCountRate.empty());

    // The rows the game's readers need.
    EXPECT_EQ(GpCardConstVOModel::Instance().GetVO(3)->staticKey, "gpCard1DailyLimit");
    for (int32_t id = 1; id <= 4; ++id)
        EXPECT_FALSE(RWGpCardConstVOModel::Instance().GetVO(id)->key.empty()) << id;
    // The static values are free-form JSON whose kind depends on the row: an array in this one and
    // an object in the next.
    EXPECT_TRUE(RWGpCardConstVOModel::Instance().GetVO(3)->staticValue.is_array());
    EXPECT_TRUE(PpCardConstVOModel::Instance().GetVO(1)->staticValue.is_object());
    for (int32_t id = 1; id <= 5; ++id) {
        const LevelGenerateVO* level = LevelGenerateVOModel::Instance().GetVO(id);
        // The pointer is checked with ASSERT because the lines after it read through it.
        ASSERT_NE(level, nullptr) << id;
        // Counts and weights are parallel lists, one weight for each count, so their lengths must
        // agree.
        EXPECT_EQ(level->countArr.size(), level->weightArr.size()) << id;
        for (const int32_t count : level->countArr)
            EXPECT_LE(count, 34) << id;
        // The two sizes bound a range; equal values are allowed and mean a single size.
        EXPECT_LE(level->minBlockSize, level->maxBlockSize) << id;
    }
    // Tells whether the id at each position is the position plus 1. Ids 1, 2, 3 pass; 1, 3 fails
    // at position 1, where 2 is expected. An empty table fails too, so an unfilled one cannot pass
    // unnoticed. The parameter is generic because the tables have unrelated types.
    const auto contiguous = [](const auto& table) {
        for (int32_t i = 0; i < table.GetCount(); ++i) {
            if (table.GetVOByIndex(i)->id != i + 1)
                return false;
        }
        return table.GetCount() > 0;
    };
    EXPECT_TRUE(contiguous(EliminateScoreVOModel::Instance()));
    EXPECT_EQ(EliminateScoreVOModel::Instance().GetCount(), 100);
    EXPECT_TRUE(contiguous(TargetScoresVOModel::Instance()));
    EXPECT_TRUE(contiguous(SuperReward1VOModel::Instance()));
    EXPECT_TRUE(contiguous(SuperReward2VOModel::Instance()));
    EXPECT_TRUE(contiguous(PassCoin1VOModel::Instance()));
    EXPECT_TRUE(contiguous(PassCoin2VOModel::Instance()));
    // The two variants must have equally many rows; with contiguous ids this means they cover the
    // same ids.
    EXPECT_EQ(PassCoin1VOModel::Instance().GetCount(), PassCoin2VOModel::Instance().GetCount());
    EXPECT_TRUE(contiguous(PropRedeemVOModel::Instance()));
    EXPECT_EQ(PropRedeemVOModel::Instance().GetCount(), 5);
    // Looks for at least one row of type 2 that has a positive weight; a row of that type with
    // weight 0 does not count.
    const auto hasPropRow = [](const auto& rows) {
        for (const auto& row : rows) {
            if (row.type == 2 && row.weight > 0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(hasPropRow(RandomChest1VOModel::Instance().GetList()));
    EXPECT_TRUE(hasPropRow(RandomChest2VOModel::Instance().GetList()));
    EXPECT_GT(RandomChest1VOModel::Instance().GetFirstVO()->coinLimit, 0);
    // A reward range is a pair, so exactly two numbers are required in each row.
    for (const GpCardVO& row : GpCardVOModel::Instance().GetList())
        EXPECT_EQ(row.rewardRange.size(), 2u);
    // The three lists are read side by side, one entry per country; for three countries there must
    // be three versions and three daily limits.
    for (const PpCardVO& row : PpCardVOModel::Instance().GetList()) {
        EXPECT_EQ(row.redeemCountries.size(), row.redeemVers.size());
        EXPECT_EQ(row.redeemCountries.size(), row.dailyRedeemLimit.size());
    }
    EXPECT_EQ(CoinTask1VOModel::Instance().GetCount(), CoinTask2VOModel::Instance().GetCount());
    EXPECT_GT(RewardScoresVOModel::Instance().GetCount(), 0);
    EXPECT_GT(gpCard1VOModel::Instance().GetCount(), 0);
    EXPECT_GT(LongTermRewardVOModel::Instance().GetCount(), 0);
    // Language rows are found by their text key rather than by id, so renaming this key in the
    // document would break the lookup.
    EXPECT_NE(LanguageVOModel::Instance().GetVO(std::string("COLLECT")), nullptr);
    // Goes through the registry instead of a fixed list, so a table registered later is covered as
    // well, and the failing table is named.
    for (const auto& row : ConfigMgrRegister::Tables())
        EXPECT_GT(ConfigMgr::Instance().GetConfigVOModel(row.name)->GetCount(), 0) << row.name;
}

}  // namespace
}  // namespace config_test
