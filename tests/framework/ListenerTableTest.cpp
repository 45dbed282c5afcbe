// The one declaration of a module's listeners: each entry reaches the dispatcher of its id's space and the list
// it names, removing takes away exactly what adding put there, the engine's dispatcher components are never made
// by a removal, and in the booted program every registered module's listeners go with its removal steps.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/GamePlayDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/PreferencesDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/BaseCtrl.h"
#include "framework/module/ModuleMgr.h"
#include "framework/module/ModuleMgrRegister.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/ChannelRawMsg.h"
#include "framework/msg/CtrlMsg.h"
#include "framework/msg/GamePlayMsg.h"
#include "framework/msg/MainThreadMsg.h"
#include "framework/msg/ModelMsg.h"
#include "framework/msg/UICtrlMsg.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "server/net/WSNetDispatcher.h"
#include "tests/support/ProgramHarness.h"

namespace {

// Each id has a type of its own, and that type is what selects the dispatcher in DeclareListeners;
// the number alone would not tell the spaces apart.
constexpr AppMsgId kApp{900001};
constexpr CtrlMsgId kCtrl{900002};
constexpr UICtrlMsgId kUICtrl{900003};
constexpr GamePlayMsgId kGamePlay{900004};
constexpr ModelMsgId kModel{900005};
constexpr ChannelMsgId kChannel{900006};
constexpr MainThreadMsgId kMainThread{900007};
const std::string kServer = "S2C_listener_table_probe";
const std::string kPreference = "listenerTableProbe";

// One entry on every kind of dispatcher, in each of the three lists.
class HearingCtrl : public BaseCtrl {
public:
    // Filled in order of delivery, so one comparison checks which handlers ran, how often and in
    // what sequence.
    std::vector<std::string> heard;

    void OnApp(const std::any&) { heard.push_back("app"); }
    void OnCtrl(const std::any&) { heard.push_back("ctrl"); }
    void OnUICtrl(const std::any&) { heard.push_back("uiCtrl"); }
    void OnGamePlay(const std::any&) { heard.push_back("gamePlay"); }
    void OnModel(const std::any&) { heard.push_back("model"); }
    void OnChannel(const std::any&) { heard.push_back("channel"); }
    void OnMainThread(const std::any&) { heard.push_back("mainThread"); }
    void OnServer(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) { heard.push_back("server"); }
    // Records the new value as well, which shows that the payload arrived and not just the call.
    void OnPreference(const ChangeValue<int32_t>& change) {
        heard.push_back("preference:" + std::to_string(change.newValue));
    }

protected:
    // One declaration serves both adding and removing. Ctrl, channel and server entries go to the
    // priority list, the UICtrl entry to the once list, and the other five to the ordinary list by
    // default.
    void DeclareListeners(Listeners& on) override {
        on.Id<&HearingCtrl::OnApp>(kApp);
        on.Id<&HearingCtrl::OnCtrl>(kCtrl, ListenAs::Priority);
        on.Id<&HearingCtrl::OnUICtrl>(kUICtrl, ListenAs::Once);
        on.Id<&HearingCtrl::OnGamePlay>(kGamePlay);
        on.Id<&HearingCtrl::OnModel>(kModel);
        on.Id<&HearingCtrl::OnChannel>(kChannel, ListenAs::Priority);
        on.Id<&HearingCtrl::OnMainThread>(kMainThread);
        on.Server<&HearingCtrl::OnServer>(kServer, ListenAs::Priority);
        // A string key says nothing about the value's type, so this entry has to name its
        // dispatcher.
        on.Key<PreferencesDispatcher<int32_t>, &HearingCtrl::OnPreference>(kPreference);
    }
};

// A dispatcher a module can listen on, read without making it.
struct Counted {
    std::string name;
    // Both counters are functions, so the count is read at the moment of the call and dispatchers
    // of unrelated classes fit in one vector.
    std::function<size_t()> all;
    // The owner is passed as a plain address, which lets models and controllers be counted through
    // the same signature.
    std::function<size_t(const void*)> of;
};

// For dispatchers whose Instance() yields a reference. They are usable without an engine, so no
// check is needed before counting.
template <typename D>
Counted Synchronous(const std::string& name) {
    return {name, [] { return D::Instance().ListenerCount(); },
            [](const void* owner) { return D::Instance().ListenerCountOf(owner); }};
}

// For dispatchers that live as engine components. HasInstance is asked first because calling
// Instance() could make the component, and the tests below check that none was made; a missing one
// counts as 0.
template <typename D>
Counted Component(const std::string& name) {
    return {name, [] { return D::HasInstance() ? D::Instance()->ListenerCount() : 0; },
            [](const void* owner) { return D::HasInstance() ? D::Instance()->ListenerCountOf(owner) : 0; }};
}

// The order is part of the tests: expected counts are written by position. Places 0 to 4 are the
// plain id dispatchers, 5 to 10 the preference dispatchers by value type, and 11 to 13 the engine
// components. A new row here means a new number in each of those lists.
std::vector<Counted> Dispatchers() {
    return {Synchronous<AppDispatcher>("AppDispatcher"),
            Synchronous<CtrlDispatcher>("CtrlDispatcher"),
            Synchronous<UICtrlDispatcher>("UICtrlDispatcher"),
            Synchronous<GamePlayDispatcher>("GamePlayDispatcher"),
            Synchronous<ModelDispatcher>("ModelDispatcher"),
            Synchronous<PreferencesDispatcher<int32_t>>("PreferencesDispatcher<int32_t>"),
            Synchronous<PreferencesDispatcher<int64_t>>("PreferencesDispatcher<int64_t>"),
            Synchronous<PreferencesDispatcher<bool>>("PreferencesDispatcher<bool>"),
            Synchronous<PreferencesDispatcher<double>>("PreferencesDispatcher<double>"),
            Synchronous<PreferencesDispatcher<std::string>>("PreferencesDispatcher<string>"),
            Synchronous<PreferencesDispatcher<std::any>>("PreferencesDispatcher<any>"),
            Component<ChannelDispatcher>("ChannelDispatcher"),
            Component<MainThreadDispatcher>("MainThreadDispatcher"),
            Component<WSNetDispatcher>("WSNetDispatcher")};
}

// One number per dispatcher, in the order of Dispatchers(), counting just the listeners that
// belong to this owner.
std::vector<size_t> CountsOf(const void* owner) {
    std::vector<size_t> counts;
    for (const Counted& d : Dispatchers())
        counts.push_back(d.of(owner));
    return counts;
}

// Counts listeners of whatever owner, so that comparing two snapshots also shows a change to
// somebody else's entries.
std::vector<size_t> AllCounts() {
    std::vector<size_t> counts;
    for (const Counted& d : Dispatchers())
        counts.push_back(d.all());
    return counts;
}

class ListenerTableTest : public ::testing::Test {
protected:
    // Only the console is silenced here. The engine is left to each test, because one of them
    // begins without it.
    ListenerTableTest() { engine::Debug::SetConsoleOutput(false); }
    ~ListenerTableTest() override { engine::Debug::SetConsoleOutput(true); }

    void StartEngine() { theEngine = std::make_unique<engine::Engine>(engine::EngineOptions{}); }
    void Frame() { theEngine->Tick(1.0f / 60); }

    // Null until StartEngine, so Frame must not be called before it.
    std::unique_ptr<engine::Engine> theEngine;
};

TEST_F(ListenerTableTest, EachEntryReachesTheDispatcherOfItsSpaceInTheListItNames) {
    StartEngine();
    // Taken with the engine running but before the controller exists; the last check of the test
    // compares against it.
    const std::vector<size_t> before = AllCounts();
    auto ctrl = BaseCtrl::Create<HearingCtrl>();
    // Six ones cover the id dispatchers and the int32_t preferences, five zeros the other
    // preference types, and three ones the components.
    EXPECT_EQ(CountsOf(ctrl.get()), (std::vector<size_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1}));

    // The priority entry is heard before an ordinary listener that was there first; the once entry only once.
    std::vector<std::string>& heard = ctrl->heard;
    // Owned by the address of the list, not by the controller, so CountsOf(ctrl) leaves it out.
    // The value is kept because the same one is needed to remove it later.
    const auto first = CtrlDispatcher::OnEvent::Lambda(&heard, [&heard](const std::any&) { heard.push_back("first"); });
    CtrlDispatcher::Instance().AddListener(kCtrl, first);
    CtrlDispatcher::Instance().Dispatch(kCtrl);
    UICtrlDispatcher::Instance().Dispatch(kUICtrl);
    // The second dispatch finds the once entry already used up, so "uiCtrl" stands a single time
    // in the expected list.
    UICtrlDispatcher::Instance().Dispatch(kUICtrl);
    AppDispatcher::Instance().Dispatch(kApp);
    GamePlayDispatcher::Instance().Dispatch(kGamePlay);
    ModelDispatcher::Instance().Dispatch(kModel);
    PreferencesDispatcher<int32_t>& prefs = PreferencesDispatcher<int32_t>::Instance();
    // The dispatcher's own change object carries the value, so it is filled in before being passed
    // along; 7 comes back as "preference:7".
    prefs.changeValue.newValue = 7;
    prefs.Dispatch(kPreference, prefs.changeValue);
    EXPECT_EQ(heard, (std::vector<std::string>{"ctrl", "first", "uiCtrl", "app", "gamePlay", "model", "preference:7"}));

    // The queued dispatchers deliver in their frame step.
    heard.clear();
    // Each queued message gets a frame to itself. The expected order then follows from the
    // dispatches and does not depend on the order in which the components are stepped within one
    // frame.
    ChannelDispatcher::Instance()->Dispatch(kChannel);
    Frame();
    MainThreadDispatcher::Instance()->Dispatch(kMainThread);
    Frame();
    auto msg = std::make_shared<Tavorin::BaseS2CJsonProto>();
    // The type string is the key under which the server entry was declared; a message without it
    // would not reach OnServer.
    msg->type = kServer;
    WSNetDispatcher::Instance()->Dispatch(msg);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"channel", "mainThread", "server"}));
    // Must go before the final comparison, since the controller's Dispose does not take away a
    // listener with another owner and the total would stay one too high.
    CtrlDispatcher::Instance().RemoveListener(kCtrl, first);

    // The once entry has already been spent by now, so the removal also has to cope with an entry
    // that is no longer there.
    ctrl->Dispose();
    EXPECT_EQ(CountsOf(ctrl.get()), std::vector<size_t>(Dispatchers().size(), 0));
    EXPECT_EQ(AllCounts(), before);
}

TEST_F(ListenerTableTest, TheEngineComponentDispatchersArePassedOverWhereThereIsNoneAndNeverMadeByARemoval) {
    // Without an engine the component entries are passed over; the others are added and removed as ever.
    auto withoutEngine = BaseCtrl::Create<HearingCtrl>();
    // The same list as with an engine except for the last three places, where there is no
    // component to listen on.
    EXPECT_EQ(CountsOf(withoutEngine.get()), (std::vector<size_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    withoutEngine->Dispose();
    // Asked after Dispose, so these three cover both the adding and the removing.
    EXPECT_FALSE(ChannelDispatcher::HasInstance());
    EXPECT_FALSE(MainThreadDispatcher::HasInstance());
    EXPECT_FALSE(WSNetDispatcher::HasInstance());
    EXPECT_EQ(CountsOf(withoutEngine.get()), std::vector<size_t>(Dispatchers().size(), 0));

    // A component destroyed under the controller is not made again by its removal.
    StartEngine();
    auto ctrl = BaseCtrl::Create<HearingCtrl>();
    // With an engine present, creating the controller is enough to bring the component into being.
    // The next line relies on it.
    ASSERT_TRUE(ChannelDispatcher::HasInstance());
    engine::Destroy(ChannelDispatcher::Instance()->gameObject());
    // The frame lets the destruction take effect, and the assertion after it makes sure that the
    // removal really meets a missing dispatcher.
    Frame();
    ASSERT_FALSE(ChannelDispatcher::HasInstance());
    ctrl->Dispose();
    EXPECT_FALSE(ChannelDispatcher::HasInstance());
    // The controller's other entries must still be removed, although one of its dispatchers
    // vanished in between.
    EXPECT_EQ(CountsOf(ctrl.get()), std::vector<size_t>(Dispatchers().size(), 0));
}

// Every registered Model, Ctrl and UICtrl of the booted program: its removal steps leave no listener of it on any
// dispatcher, and adding again brings every dispatcher back to the count it had.
TEST(ModuleListenersProgramTest, EveryRegisteredModuleRemovesAllItAdds) {
    support::ProgramOptions options;
    options.retryWindow = true;
    support::ProgramHarness program(std::move(options));
    program.Boot();
    // The registry is read only after the boot and half a second of running, when the modules are
    // in place with their listeners added.
    program.StepSeconds(0.5);

    struct Module {
        std::string name;
        // Only an address for counting. The two functions below hold a copy of the module's
        // pointer, and they are what the loop calls.
        const void* owner;
        std::function<void()> remove;
        std::function<void()> add;
    };
    std::vector<Module> modules;
    ModuleMgr& registry = ModuleMgr::Instance();
    // The pointer is copied through an init capture, because a structured binding cannot be
    // captured by name before C++20. Models have a single pair of steps, without a separate one
    // for server messages.
    for (const auto& [name, model] : registry.modelDict)
        modules.push_back({name, model.get(), [m = model] { m->RemoveListener(); }, [m = model] { m->AddListener(); }});
    // Controllers keep server listeners apart from the others, so both steps belong to each
    // direction; leaving one out would make the counts below disagree. UI controllers go through
    // here as well, as BaseCtrl pointers.
    const auto addCtrl = [&modules](const std::string& name, const std::shared_ptr<BaseCtrl>& ctrl) {
        modules.push_back({name, ctrl.get(),
                           [ctrl] {
                               ctrl->RemoveListener();
                               ctrl->RemoveServerListener();
                           },
                           [ctrl] {
                               ctrl->AddListener();
                               ctrl->AddServerListener();
                           }});
    };
    for (const auto& [name, ctrl] : registry.ctrlDict)
        addCtrl(name, ctrl);
    for (const auto& [name, uiCtrl] : registry.uiCtrlDict)
        addCtrl(name, uiCtrl);
    // Every built row of the registration tables is in the registry.
    size_t built = 0;
    // A row may have no factory. Such a row builds nothing and is not expected in the registry, so
    // it adds 0.
    const auto countBuilt = [&built](const auto& table) {
        for (const auto& row : table.Rows())
            built += row.factory ? 1 : 0;
    };
    countBuilt(ModuleMgrRegister::ModelTable());
    countBuilt(ModuleMgrRegister::CtrlTable());
    countBuilt(ModuleMgrRegister::UICtrlTable());
    // Stops the test if the registry holds fewer or more modules than the tables build; otherwise
    // a module absent from the registry would simply go unchecked.
    ASSERT_EQ(modules.size(), built);

    const std::vector<size_t> none(Dispatchers().size(), 0);
    for (const Module& module : modules) {
        SCOPED_TRACE(module.name);
        // Taken afresh for each module, so a module that fails does not make the ones after it
        // fail too.
        const std::vector<size_t> before = AllCounts();
        module.remove();
        EXPECT_EQ(CountsOf(module.owner), none);
        // Besides being checked, this restores the listeners, and the next module is then examined
        // in a program that is whole again.
        module.add();
        EXPECT_EQ(AllCounts(), before);
    }
}

}  // namespace
