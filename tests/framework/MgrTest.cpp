/*
 * Checks the manager registry and the two manager bases it drives, one for plain objects and one
 * for components. Three probe managers append "name.step" to one shared list, and the tests
 * compare that list with the expected order of steps. The component is registered between the two
 * plain ones, so a pass has to cross both kinds. The list, the plain instances and the failure
 * switch are static, so the fixture has to reset them around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "MgrTestSupport.h"
#include "framework/app/AppObjConst.h"
#include "framework/mgr/BaseMgr.h"
#include "framework/mgr/BaseMonoMgr.h"
#include "framework/mgr/GlobalMgr.h"
#include "framework/mgr/TestMgr.h"

namespace {

std::vector<std::string> g_calls;

// Self is still incomplete when this base is instantiated; that works because kName is looked up
// only when Note's body is compiled, by which time the manager is complete. PlainA's New step is
// noted as "A.New".
template <typename Self>
struct Recorder {
    static void Note(const char* step) { g_calls.push_back(std::string(Self::kName) + "." + step); }
};

struct PlainA : BaseMgr<PlainA>, Recorder<PlainA> {
    static constexpr const char* kName = "A";
    void New() override { Note("New"); }
    void Init() override { Note("Init"); }
    void StartUp() override { Note("StartUp"); }
    void DisposeBefore() override { Note("DisposeBefore"); }
    void Dispose() override {
        BaseMgr<PlainA>::Dispose();
        Note("Dispose");  // still alive after the base step emptied the slot
        // Copied after the base step, to show that the object's members can still be read then.
        // The copy is static because the test looks at it after the instance has left its slot.
        disposedValue = value;
    }
    std::string value = "kept";
    static inline std::string disposedValue;
};

struct MonoB : BaseMonoMgr<MonoB>, Recorder<MonoB> {
    static constexpr const char* kName = "B";
    void New() override { Note("New"); }
    void Init() override {
        // Noted before the throw, so a failing Init still appears in the list.
        Note("Init");
        if (failInit)
            throw std::runtime_error("B failed");
    }
    void StartUp() override { Note("StartUp"); }
    void DisposeBefore() override { Note("DisposeBefore"); }
    void Dispose() override { Note("Dispose"); }
    static inline bool failInit = false;
};

// Has no New step of its own, which is why registering all three managers notes only "A.New" and
// "B.New".
struct PlainC : BaseMgr<PlainC>, Recorder<PlainC> {
    static constexpr const char* kName = "C";
    void Init() override { Note("Init"); }
    void StartUp() override { Note("StartUp"); }
    void DisposeBefore() override { Note("DisposeBefore"); }
    void Dispose() override {
        BaseMgr<PlainC>::Dispose();
        Note("Dispose");
    }
};

class MgrTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
        MonoB::failInit = false;
    }
    // The registry holds pointers to the managers, so it goes before them. A plain instance left
    // behind would skip New in the next test, where "A.New" is expected. HasInstance is asked
    // first because Instance() would create the very object that is to be removed.
    void TearDown() override {
        GlobalMgr::Instance().Dispose();
        if (PlainA::HasInstance())
            PlainA::Instance().Dispose();
        if (PlainC::HasInstance())
            PlainC::Instance().Dispose();
        EngineFixture::TearDown();
    }

    // The first Instance() call of a manager creates it and runs New, so the New steps are noted
    // here, before StartUp. The order of the AddMgr calls is the order the tests expect from each
    // pass.
    GlobalMgr& Register() {
        GlobalMgr& global = GlobalMgr::Instance();
        global.AddMgr(&PlainA::Instance());
        global.AddMgr(MonoB::Instance());
        global.AddMgr(&PlainC::Instance());
        return global;
    }
};

TEST_F(MgrTest, EveryInitRunsBeforeAnyStartUpInRegistrationOrder) {
    GlobalMgr& global = Register();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.New", "B.New"}));
    g_calls.clear();
    engine::Debug::ClearCaptured();

    global.StartUp();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Init", "B.Init", "C.Init", "A.StartUp", "B.StartUp", "C.StartUp"}));
    EXPECT_EQ(engine::Debug::CapturedLines(),
              (std::vector<std::string>{"[GlobalMgr]StartUp Start", "[GlobalMgr]StartUp End"}));
}

// Shut-down keeps the registration order too; it is never reversed.
TEST_F(MgrTest, DisposePassesRunInRegistrationOrderThenTheManagerRootGoes) {
    GlobalMgr& global = Register();
    PlainA* firstA = &PlainA::Instance();
    // Makes the later check meaningful: the manager root must exist before DisposeAllMgr can be
    // seen to remove it.
    ASSERT_TRUE(AppObjConst::ManagerGo);
    g_calls.clear();

    global.DisposeAllMgr();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.DisposeBefore", "B.DisposeBefore", "C.DisposeBefore", "A.Dispose",
                                                 "B.Dispose", "C.Dispose"}));
    EXPECT_EQ(PlainA::disposedValue, "kept");
    EXPECT_FALSE(AppObjConst::ManagerGo);
    EXPECT_TRUE(global.AllMgr().empty());
    EXPECT_FALSE(PlainA::HasInstance());
    EXPECT_NE(&PlainA::Instance(), firstA);
}

TEST_F(MgrTest, ARegisteredManagerStandsOnceAndRunsOncePerPass) {
    GlobalMgr& global = Register();
    global.AddMgr(&PlainA::Instance());
    global.AddMgr(MonoB::Instance());
    ASSERT_EQ(global.AllMgr().size(), 3u);
    g_calls.clear();
    global.StartUp();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A.Init"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "B.StartUp"), 1);
}

TEST_F(MgrTest, TestMgrIsAComponentManagerThatNothingCreates) {
    static_assert(std::is_base_of_v<BaseMonoMgr<TestMgr>, TestMgr>);
    Register().StartUp();
    // HasInstance only looks, while Instance() would itself create the manager.
    EXPECT_FALSE(TestMgr::HasInstance());
}

TEST_F(MgrTest, AnErrorInAStepEndsThePass) {
    GlobalMgr& global = Register();
    MonoB::failInit = true;
    g_calls.clear();
    EXPECT_THROW(global.StartUp(), std::runtime_error);
    // B's error reaches the caller: C.Init is not run, and neither is a single StartUp, not even
    // that of A, whose Init succeeded.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Init", "B.Init"}));
}

TEST_F(MgrTest, AfterDisposeTheRegistryIsANewEmptyOne) {
    GlobalMgr& global = Register();
    global.DisposeAllMgr();
    global.Dispose();
    GlobalMgr& fresh = GlobalMgr::Instance();
    EXPECT_NE(&fresh, &global);
    EXPECT_TRUE(fresh.AllMgr().empty());
}

TEST_F(MgrTest, BaseMgrCallsNewOnceAndDisposeMakesTheNextInstanceNew) {
    PlainA& first = PlainA::Instance();
    EXPECT_EQ(&PlainA::Instance(), &first);
    EXPECT_EQ(g_calls, std::vector<std::string>{"A.New"});
    first.Dispose();
    PlainA& second = PlainA::Instance();
    EXPECT_NE(&second, &first);
    // The second "A.New" shows that New runs once per instance, not once per process.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.New", "A.Dispose", "A.New"}));
}

TEST_F(MgrTest, AComponentManagerIsNamedAfterItsTypeUnderManagerWithinEngineSingleton) {
    MonoB* b = MonoB::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name(), "MonoB");
    engine::GameObject* manager = b->gameObject()->parent();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "[Manager]");
    EXPECT_EQ(manager, AppObjConst::ManagerGo.Get());
    EXPECT_EQ(manager->parent(), engineSingleton);
}

// A component manager whose object is already released is skipped by the later passes, not called.
TEST_F(MgrTest, AReleasedComponentManagerIsSkipped) {
    GlobalMgr& global = Register();
    engine::Destroy(MonoB::Instance()->gameObject());
    // Steps a frame after Destroy, so the object is released before the passes start.
    Tick(0.02f);
    g_calls.clear();
    global.DisposeAllMgr();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.DisposeBefore", "C.DisposeBefore", "A.Dispose", "C.Dispose"}));
}

}  // namespace
