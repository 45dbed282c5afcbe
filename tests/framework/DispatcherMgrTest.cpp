/*
 * Checks the one call that disposes the message dispatchers, first in normal running and then
 * after the application has quit. Each listener adds to one counter, so a later dispatch shows by
 * that count whether a listener list was emptied. The fixture gives each test a new engine over
 * its own temporary directory. The dispatchers are reached through static instances that outlive a
 * test, which is why teardown resets the quit flags by hand.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>

#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/DispatcherMgr.h"
#include "framework/dispatcher/GamePlayDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/PreferencesDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class DispatcherMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        dataDir =
            std::filesystem::temp_directory_path() /
            (std::string("glimwick-dispatchermgr-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::EngineOptions options;
        options.dataDir = dataDir.string();
        engineInstance = std::make_unique<engine::Engine>(options);
    }
    void TearDown() override {
        // The quit test leaves Instance() returning null for these two, and static flags outlive
        // the engine; left set, they could spoil later tests in the same process.
        ChannelDispatcher::IsAppQuit = false;
        MainThreadDispatcher::IsAppQuit = false;
        engineInstance.reset();
        std::filesystem::remove_all(dataDir);
    }

    template <typename D, typename Id>
    void Listen(D& dispatcher, Id id) {
        // The generic parameter lets one lambda serve both std::any payloads and the typed record
        // of the preference dispatcher.
        dispatcher.AddListener(id, D::OnEvent::Lambda(this, [this](const auto&) { ++heard; }));
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engineInstance;
    int heard = 0;
};

TEST_F(DispatcherMgrTest, DisposeClearsEveryDispatcherButThePreferenceOnes) {
    AppDispatcher::Instance().Dispose();
    EXPECT_FALSE(ChannelDispatcher::HasInstance());
    Listen(AppDispatcher::Instance(), AppMsg::App_Quit);
    Listen(CtrlDispatcher::Instance(), CtrlMsg::Game_Start);
    Listen(UICtrlDispatcher::Instance(), UICtrlMsg::TopBarUI_Open);
    Listen(GamePlayDispatcher::Instance(), GamePlayMsg::NextLevel);
    Listen(ModelDispatcher::Instance(), ModelMsg::Database_UpdateUSD);
    Listen(*MainThreadDispatcher::Instance(), MainThreadMsg::App_Focus_True);
    Listen(PreferencesDispatcher<int>::Instance(), std::string("curLevel"));
    // Kept to show that the manager empties this dispatcher in place, whereas AppDispatcher's own
    // Dispose() makes the next Instance() call return another object.
    AppDispatcher* app = &AppDispatcher::Instance();

    DispatcherMgr::Instance().Dispose();

    // The never used channel dispatcher now exists, empty; the others are the same instances, emptied.
    EXPECT_TRUE(ChannelDispatcher::HasInstance());
    EXPECT_EQ(&AppDispatcher::Instance(), app);
    AppDispatcher::Instance().Dispatch(AppMsg::App_Quit);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Game_Start);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::TopBarUI_Open);
    GamePlayDispatcher::Instance().Dispatch(GamePlayMsg::NextLevel);
    ModelDispatcher::Instance().Dispatch(ModelMsg::Database_UpdateUSD);
    MainThreadDispatcher::Instance()->Dispatch(MainThreadMsg::App_Focus_True);
    // Queued messages are delivered by a tick; without it the count would stay 0 even if a
    // listener had survived.
    engineInstance->Tick(1.0f / 60);
    EXPECT_EQ(heard, 0);

    PreferencesDispatcher<int>::Instance().Dispatch("curLevel");
    EXPECT_EQ(heard, 1);
    // The listener points to this fixture, so it must not stay in a static instance after the
    // test.
    PreferencesDispatcher<int>::Instance().Dispose();
}

TEST_F(DispatcherMgrTest, AtQuitSkipsTheQueuedDispatchersThatAreGone) {
    AppObjConst::EngineSingletonGo = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    ASSERT_NE(ChannelDispatcher::Instance(), nullptr);
    Listen(ModelDispatcher::Instance(), ModelMsg::Database_UpdateUSD);
    Listen(UICtrlDispatcher::Instance(), UICtrlMsg::TopBarUI_Open);
    engine::Application::Quit();
    engineInstance->Tick(1.0f / 60);
    // Both must really be gone here, or the Dispose() below would only repeat the normal case.
    ASSERT_EQ(MainThreadDispatcher::Instance(), nullptr);
    ASSERT_EQ(ChannelDispatcher::Instance(), nullptr);

    EXPECT_NO_THROW(DispatcherMgr::Instance().Dispose());

    // These two show that Dispose() went on past the missing dispatchers and still emptied the
    // rest.
    ModelDispatcher::Instance().Dispatch(ModelMsg::Database_UpdateUSD);
    UICtrlDispatcher::Instance().Dispatch(UICtrlMsg::TopBarUI_Open);
    EXPECT_EQ(heard, 0);
}

}  // namespace
