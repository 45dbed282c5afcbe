/*
 * Checks how modules get from the fixed name tables into the module manager, and how they behave
 * there. A test joins factories to some of the listed names, registration builds those modules,
 * and the manager keeps them by name in separate dictionaries for models, controllers and window
 * controllers. The probe modules write each step and each message they hear to a journal, and
 * During returns the lines written while a call runs. Dispatching Game_Start therefore shows which
 * modules are listening, and in which order.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "ModuleTestSupport.h"
#include "platform/runtime/Exceptions.h"
#include "tests/support/LogCapture.h"

namespace module_test {
namespace {

using ::testing::ElementsAre;

// Keeps the table's order and any repeated name, which the duplicate check below depends on.
template <typename Base>
std::vector<std::string> Names(const ModuleTable<Base>& table) {
    std::vector<std::string> names;
    for (const auto& row : table.Rows())
        names.push_back(row.name);
    return names;
}

// Follows the map's own iteration order. The tests compare it with registration order, so the
// manager's dictionaries have to iterate by insertion and not by sorted key.
template <typename Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(ModuleTableTest, ListsEveryModuleOnceInItsPlace) {
    const auto models = Names(ModuleMgrRegister::ModelTable());
    const auto ctrls = Names(ModuleMgrRegister::CtrlTable());
    const auto uiCtrls = Names(ModuleMgrRegister::UICtrlTable());
    // Sizes are asserted first because the fixed positions below are read without a bounds check.
    // Adding or moving a module means updating these numbers.
    ASSERT_EQ(models.size(), 17u);
    ASSERT_EQ(ctrls.size(), 20u);
    ASSERT_EQ(uiCtrls.size(), 46u);
    // A set drops repeats, so the two sizes agree only if no name occurs twice.
    EXPECT_EQ(std::set<std::string>(models.begin(), models.end()).size(), models.size());
    EXPECT_EQ(std::set<std::string>(ctrls.begin(), ctrls.end()).size(), ctrls.size());
    EXPECT_EQ(std::set<std::string>(uiCtrls.begin(), uiCtrls.end()).size(), uiCtrls.size());

    EXPECT_EQ(models.front(), "LongTermRewardModel");
    EXPECT_EQ(models[7], "MainModel");
    EXPECT_EQ(models.back(), "TitleBarModel");
    EXPECT_EQ(ctrls.front(), "UserSessionCtrl");
    EXPECT_EQ(ctrls[7], "CommonInitCtrl");
    EXPECT_EQ(ctrls.back(), "BalanceCtrl");
    EXPECT_EQ(uiCtrls.front(), "BrushPropUICtrl");
    EXPECT_EQ(uiCtrls[18], "LoadingUICtrl");
    EXPECT_EQ(uiCtrls.back(), "TitleBarUICtrl");
}

TEST(ModuleTableTest, AFactoryJoinsOnlyAListedName) {
    ModuleTable<BaseModel> table(
        {ModuleTable<BaseModel>::Pending("AModel"), ModuleTable<BaseModel>::Pending("BModel")});
    EXPECT_THAT(table.PendingNames(), ElementsAre("AModel", "BModel"));
    // Returns null for a row that was still pending, and takes the name off the pending list.
    EXPECT_EQ(table.SetFactory("BModel", ModuleTable<BaseModel>::Of<ProbeModel>("BModel").factory), nullptr);
    EXPECT_THAT(table.PendingNames(), ElementsAre("AModel"));
    // An unlisted name is refused, so SetFactory cannot add a row to the table.
    EXPECT_THROW(table.SetFactory("CModel", nullptr), runtime::ArgumentException);
}

class ModuleRegistryTest : public ModuleFixture {};

// The tables' order, not the order in which the classes joined them, decides who hears a message first: Models,
// then Ctrls, then UICtrls, each in table order; listeners added after the registration come last.
TEST_F(ModuleRegistryTest, TableOrderDecidesListenerOrder) {
    ScopedFactories factories;
    // The names are given out of table order on purpose; if the order of joining counted,
    // TitleBarUICtrl would be heard before BrushPropUICtrl.
    factories.UICtrls({"TitleBarUICtrl", "BrushPropUICtrl"});
    factories.Ctrls({"BalanceCtrl", "UserSessionCtrl"});
    factories.Models({"TitleBarModel", "InfoModel", "LongTermRewardModel"});
    RegisterAll();
    bool sceneHeard = false;
    // The address of sceneHeard serves as the listener's owner. It is a local, so the listener is
    // removed before the test ends.
    auto sceneListener = CtrlListener::Lambda(&sceneHeard, [&](const std::any&) { Note("scene"); });
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Game_Start, sceneListener);

    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }),
                ElementsAre("LongTermRewardModel", "InfoModel", "TitleBarModel", "UserSessionCtrl", "BalanceCtrl",
                            "BrushPropUICtrl", "TitleBarUICtrl", "scene"));
    EXPECT_THAT(Keys(ModuleMgr::Instance().modelDict),
                ElementsAre("LongTermRewardModel", "InfoModel", "TitleBarModel"));
    CtrlDispatcher::Instance().RemoveListener(CtrlMsg::Game_Start, sceneListener);
}

TEST_F(ModuleRegistryTest, NamesAreSetAfterConstructionAndUnbuiltModulesAreSkipped) {
    ScopedFactories factories;
    factories.Models({"SpinModel"});
    factories.Ctrls({"LoginCtrl"});
    const auto lines = During(RegisterAll);
    // The steps of construction ran before the registry named the module.
    EXPECT_THAT(lines,
                ElementsAre("AddListener:", "OnInit:", "Assignment", "AddListener:", "AddServerListener:", "OnInit:"));
    // Of the 17 listed models only the one with a factory is built.
    EXPECT_EQ(ModuleMgr::Instance().modelDict.size(), 1u);
    EXPECT_EQ(ModuleMgr::Instance().GetModel("SpinModel")->modelName, "SpinModel");
    EXPECT_EQ(ModuleMgr::Instance().GetCtrl("LoginCtrl")->ctrlName, "LoginCtrl");
    EXPECT_TRUE(ModuleMgr::Instance().uiCtrlDict.empty());
}

TEST_F(ModuleRegistryTest, LookupsFindTheRegisteredModuleOrLogTheMissingName) {
    ScopedFactories factories;
    factories.Models(Names(ModuleMgrRegister::ModelTable()));
    factories.Ctrls(Names(ModuleMgrRegister::CtrlTable()));
    factories.UICtrls({"LoadingUICtrl"});
    RegisterAll();
    ModuleMgr& mgr = ModuleMgr::Instance();

    // Seven steps from the start is the eighth entry, the place MainModel has in the table. With
    // all 17 models built, table and dictionary positions match.
    auto eighth = std::next(mgr.modelDict.begin(), 7)->second;
    EXPECT_EQ(mgr.GetModel("MainModel"), eighth);
    EXPECT_EQ(mgr.GetModel<ProbeModel>("MainModel"), eighth);
    auto twentieth = std::next(mgr.ctrlDict.begin(), 19)->second;
    EXPECT_EQ(mgr.GetCtrl("BalanceCtrl"), twentieth);
    EXPECT_TRUE(support::ErrorLines().empty());

    // Window controllers live in their own table and are not found by name.
    EXPECT_EQ(mgr.uiCtrlDict.size(), 1u);
    EXPECT_EQ(mgr.GetCtrl("LoadingUICtrl"), nullptr);
    EXPECT_EQ(mgr.GetModel("NoSuchModel"), nullptr);
    // A module of another type than asked for is nothing too.
    EXPECT_EQ(mgr.GetCtrl<ProbeUICtrl>("BalanceCtrl"), nullptr);
    // Three lookups returned null but only two are logged: the unknown names. Asking for an
    // existing module as the wrong type adds no line.
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[ModuleManager]No Have This Ctrl LoadingUICtrl",
                                                   "[ModuleManager]No Have This Model NoSuchModel"));
}

TEST_F(ModuleRegistryTest, DisposeAllModuleGoesModelsCtrlsUICtrlsAndRemovesTheirListeners) {
    ScopedFactories factories;
    factories.Models({"InfoModel", "LoginModel"});
    factories.Ctrls({"HeartBeatCtrl", "UserSessionCtrl"});
    factories.UICtrls({"TipsUICtrl", "LoadingUICtrl"});
    RegisterAll();
    ModuleMgr& mgr = ModuleMgr::Instance();

    const auto lines = During([&] { mgr.DisposeAllModule(); });
    std::vector<std::string> disposals;
    for (const auto& line : lines) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind("OnDispose:", 0) == 0)
            disposals.push_back(line);
    }
    EXPECT_THAT(disposals, ElementsAre("OnDispose:InfoModel", "OnDispose:LoginModel", "OnDispose:UserSessionCtrl",
                                       "OnDispose:HeartBeatCtrl", "OnDispose:LoadingUICtrl", "OnDispose:TipsUICtrl"));
    // The filtered list above shows the order between modules; these two lines show the order
    // within one, where the listeners go before OnDispose.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                ElementsAre("RemoveListener:InfoModel", "OnDispose:InfoModel"));
    EXPECT_TRUE(mgr.modelDict.empty());
    EXPECT_TRUE(mgr.ctrlDict.empty());
    EXPECT_TRUE(mgr.uiCtrlDict.empty());
    EXPECT_TRUE(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }).empty());
}

TEST_F(ModuleRegistryTest, ControllersRunTheirStepsInOrder) {
    auto ctrl = BaseCtrl::Create<ProbeCtrl>();
    // AddCtrl gives the controller its name, which is why the disposal lines carry "LoginCtrl".
    ModuleMgr::Instance().AddCtrl("LoginCtrl", ctrl);
    EXPECT_NE(ctrl->modelDispatcher, nullptr);
    EXPECT_EQ(ctrl->ctrlDispatcher, &CtrlDispatcher::Instance());
    EXPECT_THAT(During([&] { ctrl->Dispose(); }),
                ElementsAre("RemoveListener:LoginCtrl", "RemoveServerListener:LoginCtrl", "OnDispose:LoginCtrl"));

    // A window controller has its own dispatcher before it adds its listeners.
    auto uiCtrl = BaseCtrl::Create<ProbeUICtrl>();
    ModuleMgr::Instance().AddUICtrl("TipsUICtrl", uiCtrl);
    EXPECT_EQ(uiCtrl->uiCtrlDispatcher, &UICtrlDispatcher::Instance());
    // std::any keeps the exact type, so the text is wrapped in std::string; a bare literal would
    // be stored as a const char pointer.
    EXPECT_THAT(During([] { UICtrlDispatcher::Instance().Dispatch(ProbeUICtrl::OpenId, std::string("hi")); }),
                ElementsAre("OpenUI:TipsUICtrl:hi"));
}

TEST_F(ModuleRegistryTest, ResetPutsAModelsListenersBehindEveryoneElse) {
    ScopedFactories factories;
    factories.Models({"LoginModel", "InfoModel"});
    factories.Ctrls({"InfoCtrl"});
    RegisterAll();
    ModuleMgr& mgr = ModuleMgr::Instance();

    // AddListener already carries the name here, unlike during construction: the same object is
    // taken down and set up again, not replaced by a new one.
    EXPECT_THAT(
        During([&] { mgr.ResetModel("InfoModel"); }),
        ElementsAre("RemoveListener:InfoModel", "OnDispose:InfoModel", "AddListener:InfoModel", "OnInit:InfoModel"));
    // Before the reset the order was InfoModel, LoginModel, InfoCtrl. Removing InfoModel and
    // adding it again puts it last.
    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }),
                ElementsAre("LoginModel", "InfoCtrl", "InfoModel"));

    // Every model in registration order: InfoModel, then LoginModel.
    During([&] { mgr.ResetAllModel(); });
    // Starting from LoginModel, InfoCtrl, InfoModel: resetting InfoModel leaves it last, then
    // resetting LoginModel moves that one behind it.
    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }),
                ElementsAre("InfoCtrl", "InfoModel", "LoginModel"));

    mgr.ResetModel("SpinModel");
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[ModuleManager]No Have This Model SpinModel"));
}

TEST_F(ModuleRegistryTest, ASecondModuleUnderANameTakesTheEntryAndTheFirstKeepsListening) {
    ModuleMgr& mgr = ModuleMgr::Instance();
    auto first = BaseModel::Create<ProbeModel>();
    auto other = BaseModel::Create<ProbeModel>();
    auto second = BaseModel::Create<ProbeModel>();
    mgr.AddModel("SpinModel", first);
    mgr.AddModel("SignInModel", other);
    mgr.AddModel("SpinModel", second);
    // Gives up the test's own reference, so the displaced model has to be kept alive by something
    // else.
    first.reset();

    EXPECT_EQ(mgr.GetModel("SpinModel"), second);
    // The replaced entry keeps its place in front; it does not move behind SignInModel.
    EXPECT_THAT(Keys(mgr.modelDict), ElementsAre("SpinModel", "SignInModel"));
    // The displaced model is still alive and still hears the message, under the name it was given.
    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }),
                ElementsAre("SpinModel", "SignInModel", "SpinModel"));

    During([&] { mgr.DisposeAllModel(); });
    // The pass goes through the dictionary, so it reaches second and other. The displaced first
    // model is no longer in there and goes on listening.
    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }), ElementsAre("SpinModel"));
}

TEST_F(ModuleRegistryTest, ReadDataGoesInOrderAndAnErrorEndsThePass) {
    ScopedFactories factories;
    factories.Models({"LongTermRewardModel", "RandomChestModel", "SuperEliminationModel"});
    ModuleMgrRegister::AutoRegisterModel();
    ModuleMgr& mgr = ModuleMgr::Instance();
    EXPECT_THAT(During([&] { mgr.ModuleReadData(); }),
                ElementsAre("OnReadData:LongTermRewardModel", "OnReadData:RandomChestModel",
                            "OnReadData:SuperEliminationModel"));

    // Installs a hook on the middle of the three models, so the result shows both what ran before
    // the error and what was left out.
    mgr.GetModel<ProbeModel>("RandomChestModel")->onReadData = [] { throw std::runtime_error("bad table"); };
    Journal().clear();
    EXPECT_THROW(mgr.ModuleReadData(), std::runtime_error);
    // RandomChestModel's line is written before its hook throws; SuperEliminationModel is not
    // reached.
    EXPECT_THAT(Journal(), ElementsAre("OnReadData:LongTermRewardModel", "OnReadData:RandomChestModel"));
}

TEST_F(ModuleRegistryTest, DisposingTheManagerDropsTheTables) {
    ScopedFactories factories;
    factories.Models({"InfoModel"});
    ModuleMgrRegister::AutoRegisterModel();
    ModuleMgr::Instance().Dispose();
    // Must be asked before the next line, where Instance() creates a new manager.
    EXPECT_FALSE(ModuleMgr::HasInstance());
    EXPECT_TRUE(ModuleMgr::Instance().modelDict.empty());
    // The dropped model was not disposed: it still hears messages, and is still alive to do so.
    EXPECT_THAT(During([] { CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start); }), ElementsAre("InfoModel"));
}

}  // namespace
}  // namespace module_test
