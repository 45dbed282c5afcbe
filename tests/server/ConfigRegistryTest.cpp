// The registry of configuration tables and the start-up parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/EliminateScoreVOModel.h"
#include "server/config/vo/GpCardConstVOModel.h"
#include "server/config/vo/TargetScoresVOModel.h"
#include "tests/server/ConfigFixture.h"
#include "tests/support/LogCapture.h"

namespace config_test {
namespace {

using ConfigRegistryTest = ConfigFixture;

// A model that records when it is asked to read its local data.
class ReadingModel : public BaseModel {
public:
    ReadingModel() = default;
    // Borrowed from the test and read without a null check, so it must be set before a parse can
    // reach OnReadData.
    std::vector<std::string>* steps = nullptr;
    void OnReadData() override { steps->push_back("ReadData"); }
};

// Both sources append to one vector: the model's OnReadData pushes "ReadData" and the completion
// listener pushes "102". The order of the two strings is then the order in which the parse called
// them.
TEST_F(ConfigRegistryTest, CompletionLetsTheModelsReadTheirDataBeforeAnnouncingIt) {
    std::vector<std::string> steps;
    auto model = BaseModel::Create<ReadingModel>();
    model->steps = &steps;
    ModuleMgr::Instance().AddModel("ReadingModel", model);
    AppDispatcher::Instance().AddListener(
        AppMsg::System_ConfigInitComplete,
        AppDispatcher::OnEvent::Lambda(this, [&steps](const std::any&) { steps.push_back("102"); }));
    ConfigMgr::Instance().AddConfigVOModel("EliminateScore", EliminateScoreVOModel::InstancePtr());
    WriteBuiltIn(Pack(R"({"EliminateScore":[{"id":1}]})"));

    ConfigMgr::Instance().ParseAllConfig();

    // Comparing the whole vector pins the order and also that neither step ran twice.
    EXPECT_EQ(steps, (std::vector<std::string>{"ReadData", "102"}));
    // ModuleMgr is a singleton that outlives this test, while the model points at the local
    // `steps`. Its modules are disposed of here, before that vector goes out of scope.
    ModuleMgr::Instance().DisposeAllModule();
    ModuleMgr::Instance().Dispose();
}

// This test writes no document. The parse still completes, so a registry with no tables must not
// depend on one, while AMissingBuiltInDocumentIsReportedAsAFailedConfiguration shows that
// registered tables do.
TEST_F(ConfigRegistryTest, AnEmptyRegistryCompletesAtOnce) {
    ConfigMgr::Instance().ParseAllConfig();
    EXPECT_EQ(completeCount, 1);
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (std::vector<std::string>{"[ConfigMgr]ConfigInternalVersion: 20200624170446 | ConfigServerVersion: ",
                                        "[ConfigMgr]Total Config Number:0", "[ConfigMgr]Parse End"}));
}

TEST_F(ConfigRegistryTest, TheParseLogsEachTableInRegistrationOrderAndCompletesOnce) {
    ConfigMgr::Instance().AddConfigVOModel("EliminateScore", EliminateScoreVOModel::InstancePtr());
    ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr());
    // AppCommon is present but has no rows, so its static accessors find nothing to fill from.
    // That is where the "InitVOStatic error" line in the expected log comes from.
    WriteBuiltIn(Pack(R"({"EliminateScore":[{"id":1,"blocks":1,"score":5}],"AppCommon":[]})"));
    // No server copy is written for this version, so the rows still come from the built-in
    // document. The version shows up in the first log line all the same.
    AppConst::ConfigServerVersion = "20240101";
    // The check sits inside the listener because it must see the table at the moment of the
    // dispatch. The same check after ParseAllConfig returns would also pass if the message went
    // out too early.
    AppDispatcher::Instance().AddListener(AppMsg::System_ConfigInitComplete,
                                          AppDispatcher::OnEvent::Lambda(this, [](const std::any&) {
                                              // Every table is filled when the completion goes out.
                                              EXPECT_EQ(EliminateScoreVOModel::Instance().GetVO(1)->score, 5);
                                          }));

    ConfigMgr::Instance().ParseAllConfig();

    // The error line stands between AppCommon's parse line and "Parse End": a failed static
    // filling is logged and the parse runs on to its end.
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (std::vector<std::string>{
                  "[ConfigMgr]ConfigInternalVersion: 20200624170446 | ConfigServerVersion: 20240101",
                  "[ConfigMgr]Total Config Number:2",
                  "[Config]Parse: EliminateScore - X_消除分数统计表_A.xlsx",
                  "[Config]Parse: AppCommon - T_应用通用表_A.xlsx",
                  "VOName AppCommon InitVOStatic error",
                  "[ConfigMgr]Parse End",
              }));
    EXPECT_EQ(completeCount, 1);
    // The count is of tables dealt with, not of tables with rows: AppCommon is empty and its
    // static filling failed, yet it brings the count to 2.
    EXPECT_EQ(ConfigMgr::Instance().completeConfigCount, 2);
}

TEST_F(ConfigRegistryTest, ASecondParseInTheProcessReusesTheDecodedDocument) {
    // The whole set is registered but the document holds EliminateScore alone. With errorCount
    // still 0 at the end, a table absent from the document is no failure.
    ConfigMgrRegister::AutoRegisterConfig();
    WriteBuiltIn(Pack(R"({"EliminateScore":[{"id":1,"score":5}]})"));
    ConfigMgr::Instance().ParseAllConfig();
    // With the asset folder gone the second parse has no file to read, so it can succeed only from
    // the document that the first one decoded and kept.
    std::filesystem::remove_all(assetsDir + "/Data");

    // A restart of the application: the managers and their tables are made again.
    ConfigMgr::Instance().Dispose();
    // Dispose emptied the registry, so the tables have to be registered again. Doing this without
    // the Dispose would throw, as a name cannot be added twice.
    ConfigMgrRegister::AutoRegisterConfig();
    ConfigMgr::Instance().ParseAllConfig();

    // The count runs over both parses, one completion for each.
    EXPECT_EQ(completeCount, 2);
    EXPECT_EQ(errorCount, 0);
    ASSERT_NE(EliminateScoreVOModel::Instance().GetVO(1), nullptr);
    EXPECT_EQ(EliminateScoreVOModel::Instance().GetVO(1)->score, 5);
}

TEST_F(ConfigRegistryTest, ACompletionListenerMayRestartOrEmptyTheRegistry) {
    WriteBuiltIn(Pack(R"({"EliminateScore":[{"id":1}],"TargetScores":[{"id":1}]})"));
    struct Case {
        const char* name;
        bool reparse;
    };
    for (const Case c : {Case{"parse again", true}, Case{"dispose the registry", false}}) {
        SCOPED_TRACE(c.name);
        ResetRegistry();
        // Drops the listener of the previous pass, which holds a reference to that pass's
        // `completions`.
        AppDispatcher::Instance().Clear();
        int completions = 0;
        AppDispatcher::Instance().AddListener(AppMsg::System_ConfigInitComplete,
                                              AppDispatcher::OnEvent::Lambda(this, [&completions, c](const std::any&) {
                                                  // A second parse dispatches the completion again,
                                                  // from inside this listener. Returning on that
                                                  // nested call stops the recursion: the outer
                                                  // completion makes the count 1 and parses again, the
                                                  // inner one makes it 2 and leaves.
                                                  if (++completions > 1)
                                                      return;
                                                  if (c.reparse)
                                                      ConfigMgr::Instance().ParseAllConfig();
                                                  else
                                                      ConfigMgr::Instance().Dispose();
                                              }));
        ConfigMgr::Instance().AddConfigVOModel("EliminateScore", EliminateScoreVOModel::InstancePtr());
        ConfigMgr::Instance().AddConfigVOModel("TargetScores", TargetScoresVOModel::InstancePtr());

        // The listener replaces or empties the registry while this outer call is still running, so
        // the call must come through without relying on the tables it started with.
        ConfigMgr::Instance().ParseAllConfig();

        // Parsing again gives two completions and a refilled table of one row. Disposing gives one
        // completion and leaves the table empty.
        EXPECT_EQ(completions, c.reparse ? 2 : 1);
        EXPECT_EQ(EliminateScoreVOModel::Instance().GetCount(), c.reparse ? 1 : 0);
    }
}

TEST_F(ConfigRegistryTest, TheTwentyNineTablesRegisterInOrderAndANameCannotBeAddedTwice) {
    ConfigMgrRegister::AutoRegisterConfig();
    std::vector<std::string> names;
    // The dictionary must iterate in registration order. The expected list is not sorted by name,
    // for example "RWGpCardConst" comes before "PassCoin1", so a container that sorts its keys
    // would fail here.
    for (const auto& [name, model] : *ConfigMgr::Instance().configVOModelDict) {
        names.push_back(name);
        EXPECT_EQ(model->VOName(), name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "AppCommon",     "CheckIn",        "CoinTask1",     "CoinTask2",   "EliminateScore",
                         "gpCard1",       "GpCardConst",    "GpCard",        "Language",    "LevelExp",
                         "LevelGenerate", "LongTermReward", "RWGpCardConst", "PassCoin1",   "PassCoin2",
                         "PpCardConst",   "PpCard",         "PropLimit",     "PropRedeem",  "RandomChest1",
                         "RandomChest2",  "Redeem",         "RewardScores",  "ShareConfig", "Spin",
                         "SuperReward1",  "SuperReward2",   "TargetScores",  "Task"}));
    // Compares addresses: the registry hands out the singleton itself and not a copy.
    EXPECT_EQ(ConfigMgr::Instance().GetConfigVOModel("GpCardConst"), &GpCardConstVOModel::Instance());
    // An unknown name gives null and adds no entry, as the count of 29 below confirms.
    EXPECT_EQ(ConfigMgr::Instance().GetConfigVOModel("Nope"), nullptr);
    // The refused duplicate must leave the registry as it was, which the count after it checks.
    EXPECT_THROW(ConfigMgr::Instance().AddConfigVOModel("AppCommon", AppCommonVOModel::InstancePtr()),
                 runtime::ArgumentException);
    EXPECT_EQ(ConfigMgr::Instance().GetConfigCount(), 29);
}

}  // namespace
}  // namespace config_test
