// A window's steps in the window manager: their order and times, the announcements, the lists, and closing from
// inside the steps.
#include <gtest/gtest.h>

#include "framework/timer/TimerUtil.h"
#include "platform/toolkit/GTween.h"
#include "tests/ui/UITestSupport.h"
#include "ui/window/UILayerConst.h"

namespace ui_test {
namespace {

using Steps = std::vector<std::string>;

TEST_F(UITest, TheProgramStartsWithNoWindowAndTheLayersInPlace) {
    EXPECT_EQ(mgr->GetExistDynamicUICount(), 0);
    engine::GameObject* ui = AppObjConst::UIGo.Get();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), "[UI]");
    EXPECT_EQ(ui->layer(), LayerMaskConst::UI);
    EXPECT_EQ(ui->transform()->position(), engine::Vector3(10000, 10000, 0));
    // The toolkit's whole stage hangs under [UI], so it takes on that object's far offset of 10000
    // in x and y.
    EXPECT_EQ(toolkit::GRoot::inst()->stageObject()->transform()->parent(), ui->transform());
    ASSERT_EQ(mgr->uiLayerWindowDict.size(), 8u);
    for (int32_t i = 0; i < 8; ++i) {
        toolkit::Window* layer = mgr->GetLayerWindow(static_cast<UILayerType>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), UILayerConst::AllUILayer[static_cast<size_t>(i)]);
        EXPECT_EQ(layer->gameObjectName, layer->name());
        // The layer's value doubles as its drawing order, so a later layer covers the earlier
        // ones.
        EXPECT_EQ(layer->sortingOrder(), i);
        EXPECT_EQ(layer->parent(), toolkit::GRoot::inst());
    }
    // None has no window, so callers get null and must check for it.
    EXPECT_EQ(mgr->GetLayerWindow(UILayerType::None), nullptr);
    EXPECT_TRUE(program->Logged("[UIMgr]InitUIMgr"));
}

TEST_F(UITest, AWindowIsConstructedInTwoPhasesAndKnowsItsPackagePath) {
    auto ui = Make({.name = "ProbeUI", .packageName = "RW504_spin"});
    // SetUIInfo runs in the first phase, before the name is set; a declaration that read the name
    // would find it empty.
    EXPECT_EQ(ui->nameSeenInSetUIInfo, "");
    EXPECT_EQ(ui->uiName, "ProbeUI");
    // A window that was never opened also counts as closed, so this flag alone does not tell the
    // two apart.
    EXPECT_TRUE(ui->isClose);
    EXPECT_EQ(ui->baseUICtrl, &ctrl);
    EXPECT_EQ(ui->GetUIPackagePath(), "UI/RW504_spin");
    // Making a window goes as far as OnInit; binding belongs to opening.
    EXPECT_EQ(log->steps, (Steps{"ProbeUI:OnInit"}));
}

TEST_F(UITest, AnAnimatedWindowRunsItsStepsInOrderAndTime) {
    // Makes the log add "@" and the game time to each step, which the lambdas below take apart
    // again.
    log->timed = true;
    auto ui = Open({.name = "A", .declare = Animated});
    EXPECT_FALSE(ui->isClose);
    EXPECT_TRUE(mgr->IsExistUI("A"));
    // The scale-in starts at 0.3 and grows around the centre, hence the pivot of one half.
    EXPECT_FLOAT_EQ(ui->baseUI->scaleX(), 0.3f);
    EXPECT_EQ(ui->baseUI->pivot(), engine::Vector2(0.5f, 0.5f));
    // Longer than the 0.3 seconds of the animation, so it has finished.
    program->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ui->baseUI->scaleX(), 1);
    const double closeAt = engine::Time::GameTime();
    ui->Close();
    // A closing window leaves the list at once but keeps its component, and isClose stays false,
    // until the close animation ends. Code that needs to know whether a window is usable must
    // therefore ask the list, not the flag.
    EXPECT_FALSE(mgr->IsExistUI("A"));
    EXPECT_FALSE(ui->isClose);
    EXPECT_NE(ui->baseUI, nullptr);
    program->StepSeconds(0.5);
    EXPECT_TRUE(ui->isClose);
    EXPECT_EQ(ui->baseUI, nullptr);

    const Steps steps = log->Of("A");
    const Steps names = [&] {
        Steps out;
        // A step without "@" is kept whole, since find then gives npos and substr runs to the end.
        for (const auto& s : steps)
            out.push_back(s.substr(0, s.find('@')));
        return out;
    }();
    // The numbers are the manager's announcements: 2000 follows OnOpen and 2001 comes last, after
    // OnDestroy. Listeners are removed before OnClose, so a closing window hears nothing more
    // through them.
    EXPECT_EQ(names, (Steps{"A:OnInit", "A:OnBind", "A:OnOpenBefore", "A:AddListener", "A:OnOpen", "A:2000",
                            "A:OnOpenUIAnimEnd", "A:RemoveListener", "A:OnClose", "A:OnCloseUIAnimEnd", "A:OnDestroy",
                            "A:2001"}));
    auto timeOf = [&](const std::string& step) {
        for (const auto& s : steps) {
            if (s.substr(0, s.find('@')) == "A:" + step)
                return std::stod(s.substr(s.find('@') + 1));
        }
        // A missing step gives -1, and the differences below then miss their tolerance, so the
        // absence shows as a failure.
        return -1.0;
    };
    EXPECT_NEAR(timeOf("OnOpenUIAnimEnd") - timeOf("2000"), 0.3, 0.02);
    // OnClose runs inside the Close call itself; what waits for the animation is the destruction
    // and the 2001 that follows it.
    EXPECT_NEAR(timeOf("OnClose"), closeAt, 0.01);
    EXPECT_NEAR(timeOf("OnCloseUIAnimEnd") - timeOf("OnClose"), 0.3, 0.02);
    EXPECT_NEAR(timeOf("2001") - timeOf("OnClose"), 0.3, 0.02);
}

TEST_F(UITest, AWindowWithoutAnimationNeverGetsTheAnimationEnds) {
    auto ui = Open({.name = "A"});
    program->StepSeconds(0.5);
    ui->Close();
    // Without an animation the whole close, destruction included, is done when Close returns, with
    // no frame in between.
    EXPECT_TRUE(ui->isClose);
    // Gives a stray tween or timer time to add a step that the exact list below would show.
    program->StepSeconds(0.5);
    EXPECT_EQ(log->Of("A"), (Steps{"A:OnInit", "A:OnBind", "A:OnOpenBefore", "A:AddListener", "A:OnOpen", "A:2000",
                                   "A:RemoveListener", "A:OnClose", "A:OnDestroy", "A:2001"}));
}

TEST_F(UITest, ASecondCloseIsIgnoredAndAReopenDuringTheCloseMakesANewWindow) {
    ProbeCtrl probe(log, {.name = "A", .declare = Animated});
    probe.OpenUI({});
    // Kept here because the controller lets go of the window as soon as it closes it.
    const std::shared_ptr<ProbeUI> first = probe.ui;
    program->StepSeconds(0.5);
    probe.CloseUI({});
    probe.CloseUI({});
    // The controller no longer has a window for the second close, so this call goes to the manager
    // directly and tests its own guard.
    mgr->CloseUI(first);
    // A window object is opened once: while it is closing the manager refuses it with a log line,
    // and a new object has to be made.
    mgr->OpenUI(first);
    EXPECT_TRUE(program->Logged("[UIMgr]Open A: the window is open, closing or destroyed; not opened again"));
    EXPECT_EQ(probe.ui, nullptr);
    probe.OpenUI({});
    ASSERT_NE(probe.ui, nullptr);
    EXPECT_NE(probe.ui, first);
    EXPECT_TRUE(mgr->IsExistUI("A"));
    // Two windows named A exist for a moment: the new one is listed, the old one is still
    // shrinking.
    EXPECT_FALSE(first->isClose);
    program->StepSeconds(0.5);
    EXPECT_TRUE(first->isClose);
    // The end of the old window's animation must act on that object and not look it up by name, or
    // it would take the new A down.
    EXPECT_FALSE(probe.ui->isClose);
    EXPECT_EQ(mgr->GetExistDynamicUICount(), 1);
    const Steps steps = log->Of("A");
    // Both windows log under the same name, so these counts cover the two together: one close and
    // one destruction from the first, and one OnOpen from each, the refused opening adding none.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnClose"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnDestroy"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnOpen"), 2);
}

TEST_F(UITest, HideTwiceAnnouncesTwiceAndTheWindowStaysOpenAndTicking) {
    auto ui = Open({.name = "A", .declare = [](UIInfo& i) { i.isTickUpdate = true; }});
    mgr->HideUI(ui);
    // Hiding is not filtered by the present state, so a second call announces 2003 again.
    mgr->HideUI(ui);
    EXPECT_FALSE(ui->baseUI->visible());
    EXPECT_TRUE(mgr->IsExistUI("A"));
    program->StepFrames(2);
    // Hidden windows go on ticking: two frames, two updates.
    EXPECT_EQ(ui->updates, 2);
    ui->Display();
    EXPECT_TRUE(ui->baseUI->visible());
    EXPECT_EQ(heard.windows, (Steps{"2000:A", "2003:A", "2003:A", "2002:A"}));
    const Steps steps = log->Of("A");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnHide"), 2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnDisplay"), 1);
}

TEST_F(UITest, AWindowWithoutANameOrComponentJoinsNoList) {
    auto unnamed = Open({.name = "", .assetName = "com_a"});
    EXPECT_TRUE(program->Logged("[UIMgr]Create "));
    EXPECT_TRUE(program->Logged(" T000_test/com_a UI Name Is Null"));
    // An opening that fails for want of a name does not set the flag back to closed, although the
    // window is in no list and was never announced.
    EXPECT_FALSE(unnamed->isClose);
    auto missing = Open({.name = "Missing", .assetName = "com_none"});
    EXPECT_TRUE(program->Logged("[UIMgr]Create Missing T000_test/com_none"));
    EXPECT_EQ(mgr->GetExistDynamicUICount(), 0);
    EXPECT_EQ(missing->baseUI, nullptr);
    EXPECT_TRUE(heard.windows.empty());
    // The log writes "?" for an empty name. Neither window got as far as OnBind.
    EXPECT_EQ(log->steps, (Steps{"?:OnInit", "Missing:OnInit"}));
}

// A window closed from inside one of its own open steps goes no further: no list, no world block, no opening
// after its closing, and with an animation no scale-in left running.
TEST_F(UITest, AWindowClosedDuringItsOpenStepsGoesNoFurther) {
    // Three steps, each with and without animation, make six runs; the recorders are emptied
    // between them because every run uses the name A.
    for (const char* step : {"OnBind", "OnOpenBefore", "OnOpen"}) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(std::string(step) + (animated ? " animated" : ""));
            heard.windows.clear();
            heard.worldRaycast.clear();
            // The hook closes the window through its own argument, since `ui` is assigned after
            // Open has returned and the hook runs before that.
            auto ui = Open({.name = "A",
                            .declare =
                                [animated](UIInfo& i) {
                                    i.isTickUpdate = true;
                                    i.isClosetWorldRaycast = true;
                                    i.isNeedUIAnimation = animated;
                                    i.isNeedUIMask = true;
                                },
                            .hooks = {{step, [](ProbeUI& self) { self.Close(); }}}});
            // Lets the animated runs finish a close animation, so both kinds can be checked in the
            // same way.
            program->StepSeconds(0.5);
            EXPECT_TRUE(ui->isClose);
            EXPECT_EQ(mgr->GetExistDynamicUICount(), 0);
            EXPECT_TRUE(mgr->tickUpdateUIs.empty());
            EXPECT_TRUE(mgr->normalUIRecord.empty());
            // The closing must not lower a count that this window never raised, or the count would
            // fall below zero and upset the next blocking window.
            EXPECT_EQ(mgr->closeWorldRaycastRefCount, 0);
            EXPECT_TRUE(heard.worldRaycast.empty());
            // A 2001 with no 2000 before it: listeners must cope with the closing of a window
            // whose opening they never heard of.
            EXPECT_EQ(heard.windows, (Steps{"2001:A"}));
            EXPECT_EQ(ui->updates, 0);
            const Steps steps = log->Of("A");
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnOpenUIAnimEnd"), 0);
            log->steps.clear();
        }
    }
}

TEST_F(UITest, ATimerOfIntervalZeroInOnOpenClosesTheWindowBeforeItIsListed) {
    auto ui = Open({.name = "A",
                    .declare =
                        [](UIInfo& i) {
                            i.isTickUpdate = true;
                            i.isClosetWorldRaycast = true;
                        },
                    .hooks = {{"OnOpen", [](ProbeUI& self) {
                                   // The timer holds the window weakly, so a pending callback does
                                   // not keep a destroyed window alive.
                                   std::weak_ptr<BaseUI> weak = self.weak_from_this();
                                   TimerUtil::GlobalTimer()->AddTimer(0, [weak](TimerInfo&) {
                                       if (auto window = weak.lock())
                                           window->Close();
                                   });
                               }}}});
    // No frame has been stepped since Open, so the interval of 0 ran its callback within the
    // opening itself, and the steps after OnOpen have to check whether the window is still open.
    EXPECT_TRUE(ui->isClose);
    EXPECT_TRUE(mgr->tickUpdateUIs.empty());
    EXPECT_TRUE(mgr->normalUIRecord.empty());
    EXPECT_EQ(mgr->closeWorldRaycastRefCount, 0);
    EXPECT_EQ(heard.windows, (Steps{"2001:A"}));
}

TEST_F(UITest, ClosingDuringTheOpenAnimationEndsItWithoutItsCompletion) {
    auto ui = Open({.name = "A", .declare = Animated});
    // A third of the way into the 0.3 seconds of the scale-in.
    program->StepSeconds(0.1);
    ui->Close();
    // Long enough for the close animation and for what would have been left of the opening one.
    program->StepSeconds(1);
    const Steps steps = log->Of("A");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "A:OnOpenUIAnimEnd"), 0);
    EXPECT_EQ(steps.back(), "A:2001");
    EXPECT_TRUE(ui->isClose);
}

TEST_F(UITest, AControllerReopensAWindowThatACloseAllWalkDestroyed) {
    ProbeCtrl probe(log, {.name = "A"});
    probe.OpenUI({});
    mgr->CloseAllUI();
    // The close-all walk goes past the controller, whose pointer still leads to the destroyed
    // window. The controller has to look at isClose before it takes that pointer for an open
    // window.
    EXPECT_TRUE(probe.ui->isClose);
    probe.OpenUI({});
    EXPECT_TRUE(mgr->IsExistUI("A"));
}

TEST_F(UITest, TheLoaderIsNoneOnceTheWindowIsDestroyed) {
    auto ui = Open({.name = "A"});
    DynamicAssetLoader* loader = ui->loader();
    EXPECT_NE(loader, nullptr);
    // Asking again gives the same loader, so what a window loads gathers in one place.
    EXPECT_EQ(ui->loader(), loader);
    ui->Close();
    EXPECT_EQ(ui->loader(), nullptr);
    auto never = Open({.name = "B"});
    never->Close();
    // Asking for the first time after the destruction must not create a loader, as nothing would
    // be left to release it.
    EXPECT_EQ(never->loader(), nullptr);
}

TEST_F(UITest, TheComponentFillsTheRootWithBatchingAndTheRegisteredPressEffect) {
    auto ui = Open({.name = "A", .assetName = "com_buttons"});
    toolkit::GComponent* com = ui->baseUI.get();
    EXPECT_TRUE(com->fairyBatching());
    // The component is stretched to the root whatever size its package gives it.
    EXPECT_EQ(com->size(), toolkit::GRoot::inst()->size());
    EXPECT_EQ(com->parent(), mgr->GetLayerWindow(UILayerType::Normal));
    // Two fields for one object, so they have to be set and cleared together.
    EXPECT_EQ(ui->baseGObj, ui->baseUI);
    EXPECT_EQ(ui->baseWindow, nullptr);
    auto* top = com->GetChild("btn_top")->asButton();
    auto* deep = com->GetChildByPath("com_inner.btn_deep")->asButton();
    auto* inner = top->GetChild("inner")->asButton();
    // The effect reaches buttons in nested components too, but does not go down into a button:
    // `inner` sits inside btn_top and keeps its own 0.8.
    EXPECT_FLOAT_EQ(top->downEffectValue, 0.95f);
    EXPECT_FLOAT_EQ(deep->downEffectValue, 0.95f);
    EXPECT_FLOAT_EQ(inner->downEffectValue, 0.8f);
}

TEST_F(UITest, AFramedWindowIsKeptAsTheWindowOnlyWhenItIsOfTheWindowKind) {
    // From here on com_b is built as a Window, while com_c stays a plain component; the three
    // openings below combine kind and declaration.
    toolkit::UIObjectFactory::SetPackageItemExtension("ui://T000_test/com_b",
                                                      [] { return std::make_shared<toolkit::Window>(); });
    auto framed =
        Open({.name = "F", .assetName = "com_b", .declare = [](UIInfo& i) { i.gComType = UIGComType::FramedWindow; }});
    EXPECT_NE(framed->baseWindow, nullptr);
    EXPECT_EQ(framed->baseWindow, framed->baseUI);
    auto plain =
        Open({.name = "P", .assetName = "com_c", .declare = [](UIInfo& i) { i.gComType = UIGComType::FramedWindow; }});
    // Declaring a framed window is not enough if the component is of another kind; the field stays
    // null, so users of it must check.
    EXPECT_EQ(plain->baseWindow, nullptr);
    auto unframed = Open({.name = "U", .assetName = "com_b"});
    // The right kind is not enough either without the declaration.
    EXPECT_EQ(unframed->baseWindow, nullptr);
}

TEST_F(UITest, APackageIsAddedFromItsPathAtTheFirstOpening) {
    support::ProgramOptions options;
    // The package exists as an asset file and nothing more; no test code adds it to the toolkit.
    options.assetFiles["UI/T001_lazy.json"] =
        R"({"name": "T001_lazy", "id": "t001pkg1", "items": [{"id": "lzy01", "name": "com_lazy",
            "type": "component", "width": 100, "height": 100}]})";
    // The fixture's program is already running without the extra file, so it is ended and started
    // again with it.
    Shutdown();
    Boot(options);
    // Starting up does not load the package, so the opening below is what adds it.
    EXPECT_EQ(toolkit::UIPackage::GetByName("T001_lazy"), nullptr);
    auto ui = Open({.name = "L", .assetName = "com_lazy", .packageName = "T001_lazy"});
    EXPECT_NE(toolkit::UIPackage::GetByName("T001_lazy"), nullptr);
    EXPECT_TRUE(mgr->IsExistUI("L"));
}

}  // namespace
}  // namespace ui_test
