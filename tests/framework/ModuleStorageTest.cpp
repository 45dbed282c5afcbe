/*
 * Checks how a model forms the PlayerPrefs key for its saved record and how writing, reading,
 * asking and deleting go through that key. The fixture registers one ProbeModel as SpinModel, and
 * each test chooses the player by replacing App::UserInfo through SignIn. The key is asked for
 * again after each change of user, so these tests pin down when it follows the user, when it stays
 * fixed and when there is none. App::UserInfo, the module registry and the dispatchers are shared
 * by the whole process, so TearDown empties them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MgrTestSupport.h"
#include "ModuleTestSupport.h"
#include "framework/app/App.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/serialize/JsonRecord.h"

namespace module_test {
namespace {

struct SpinData {
    int32_t times = 0;
    std::string last;
    GLIMWICK_RECORD(SpinData, times, last)
};

class ModuleStorageTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        mgr_test::EngineFixture::SetUp();
        model = BaseModel::Create<ProbeModel>();
        // The name given here becomes part of the key: SpinModel with user 42 gives
        // M_SpinModel_42.
        ModuleMgr::Instance().AddModel("SpinModel", model);
    }

    void TearDown() override {
        // The user is static state that outlives the fixture; left in place, it would have the
        // next test start signed in.
        App::UserInfo.reset();
        ModuleMgr::Instance().Dispose();
        CtrlDispatcher::Instance().Dispose();
        ModelDispatcher::Instance().Dispose();
        mgr_test::EngineFixture::TearDown();
    }

    static void SignIn(const std::string& userId) {
        auto user = std::make_shared<UserInfo>();
        user->userId = userId;
        App::UserInfo = user;
    }

    std::shared_ptr<ProbeModel> model;
};

TEST_F(ModuleStorageTest, KeyIsNamedAfterTheModelAndTheUser) {
    SignIn("42");
    EXPECT_EQ(model->GetLocalStorageKey(), "M_SpinModel_42");

    model->WriteLocalStorage(SpinData{3, "gold"});
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("M_SpinModel_42"));
    EXPECT_TRUE(model->HasLocalStorage());
    auto read = model->ReadLocalStorage<SpinData>();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->times, 3);
    EXPECT_EQ(read->last, "gold");

    model->DeleteLocalStorage();
    EXPECT_FALSE(model->HasLocalStorage());
    EXPECT_FALSE(model->ReadLocalStorage<SpinData>().has_value());
}

TEST_F(ModuleStorageTest, ACustomKeyReplacesTheUserKey) {
    SignIn("42");
    model->SetCustomLocalStorageKey("x");
    EXPECT_EQ(model->GetLocalStorageKey(), "SpinModel_x");
    SignIn("43");
    EXPECT_EQ(model->GetLocalStorageKey(), "SpinModel_x");
    App::UserInfo.reset();
    EXPECT_EQ(model->GetLocalStorageKey(), "SpinModel_x");
}

// Before the login there is no user to name the data after: nothing is read or written, and each ask is logged,
// instead of every model sharing one key for all players.
TEST_F(ModuleStorageTest, NoKeyWhileNoUserIsKnown) {
    // Two ways to have no user: no UserInfo object, and one whose id is empty. The text none only
    // selects the first case and is never used as an id.
    for (const std::string& userId : {std::string("none"), std::string()}) {
        SCOPED_TRACE(userId);
        engine::Debug::ClearCaptured();
        if (userId == "none")
            App::UserInfo.reset();
        else
            SignIn(userId);
        EXPECT_EQ(model->GetLocalStorageKey(), "");
        model->WriteLocalStorage(SpinData{1, "a"});
        EXPECT_FALSE(model->HasLocalStorage());
        EXPECT_FALSE(model->ReadLocalStorage<SpinData>().has_value());
        model->DeleteLocalStorage();
        // This is the key an empty id would give if it were simply joined on, so the write above
        // must not have landed there.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("M_SpinModel_"));
        const auto errors = Lines(engine::LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), "[BaseModel]GetLocalStorageKey: no user is signed in, SpinModel has no storage key");
    }

    // The key is formed as soon as the login has named the user.
    SignIn("42");
    EXPECT_EQ(model->GetLocalStorageKey(), "M_SpinModel_42");
}

TEST_F(ModuleStorageTest, KeyFollowsTheUserWhenAnotherSignsIn) {
    SignIn("42");
    model->WriteLocalStorage(SpinData{5, "first"});
    SignIn("43");
    EXPECT_EQ(model->GetLocalStorageKey(), "M_SpinModel_43");
    // User 42 has a record by now, but user 43 looks under another key and finds nothing.
    EXPECT_FALSE(model->ReadLocalStorage<SpinData>().has_value());
    model->WriteLocalStorage(SpinData{1, "second"});

    SignIn("42");
    auto read = model->ReadLocalStorage<SpinData>();
    ASSERT_TRUE(read.has_value());
    // The write made as user 43 went to M_SpinModel_43, so the record of user 42 is still the
    // first one.
    EXPECT_EQ(read->last, "first");
}

TEST_F(ModuleStorageTest, AModelWithoutANameHasNoKey) {
    SignIn("42");
    // This model was not passed to AddModel, so it has no name. The signed-in user rules out the
    // other cause of an empty key.
    auto unnamed = BaseModel::Create<ProbeModel>();
    EXPECT_EQ(unnamed->GetLocalStorageKey(), "");
    EXPECT_THAT(Lines(engine::LogType::Error),
                ::testing::ElementsAre("[BaseModel]GetLocalStorageKey: the model has no name yet"));
}

}  // namespace
}  // namespace module_test
