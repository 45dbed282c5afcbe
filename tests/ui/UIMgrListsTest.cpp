// The window manager's lists: the Normal back stack, the world-click count, the tick walk and the close-all
// walks, with windows that change the lists from inside their steps.
#include <gtest/gtest.h>

#include <random>

#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Raycasters.h"
#include "services/camera/CameraMgr.h"
#include "tests/ui/UITestSupport.h"

namespace ui_test {
namespace {

using Steps = std::vector<std::string>;

// Marks a window for the tick walk and leaves the other defaults as they are.
void Tick(UIInfo& info) {
    info.isTickUpdate = true;
}

TEST_F(UITest, TheNormalBackStackKeepsItsHistory) {
    struct Case {
        const char* name;
        std::function<void(UITest&, std::map<std::string, std::shared_ptr<ProbeUI>>&)> run;
        Steps record;
        const char* now;
    };
    // MainUI and SpinUI open in turn; closing SpinUI leaves MainUI current.
    auto mainThenSpin = [](UITest& t, auto& w) {
        w["MainUI"] = t.Open({.name = "MainUI", .assetName = "com_a"});
        w["SpinUI"] = t.Open({.name = "SpinUI", .assetName = "com_b"});
        // The current window is the newest entry of the record and the one before it is the entry
        // below.
        EXPECT_EQ(t.mgr->GetNowBaseUI()->uiName, "SpinUI");
        EXPECT_EQ(t.mgr->GetBeforeBaseUI()->uiName, "MainUI");
        w["SpinUI"]->Close();
    };
    // A below B: closing A keeps it in the record; closing B leaves the closed A current.
    auto closeLowerFirst = [](UITest& t, auto& w) {
        w["A"] = t.Open({.name = "A", .assetName = "com_a"});
        w["B"] = t.Open({.name = "B", .assetName = "com_b"});
        w["A"]->Close();
        // Closing a window that is not the current one leaves its entry in place, so the record
        // can name windows that are no longer open.
        EXPECT_EQ(t.Names(t.mgr->normalUIRecord), (Steps{"A", "B"}));
        // Takes B's entry off and uncovers A, which is current again although it was closed
        // before.
        w["B"]->Close();
    };
    // The same package and component as the current entry does not grow the record.
    auto sameComponent = [](UITest& t, auto& w) {
        w["A"] = t.Open({.name = "A", .assetName = "com_a"});
        // Package and component decide, not the name: A2 is open, yet the current entry is still
        // A.
        w["A2"] = t.Open({.name = "A2", .assetName = "com_a"});
    };
    // Windows of other layers never enter it.
    auto otherLayers = [](UITest& t, auto& w) {
        w["A"] = t.Open({.name = "A", .assetName = "com_a"});
        w["T"] =
            t.Open({.name = "T", .assetName = "com_b", .declare = [](UIInfo& i) { i.layerType = UILayerType::Top; }});
        // Closing a window of another layer must not take an entry away either.
        w["T"]->Close();
    };
    const Case cases[] = {{"main then spin", mainThenSpin, {"MainUI"}, "MainUI"},
                          {"close lower first", closeLowerFirst, {"A"}, "A"},
                          {"same component", sameComponent, {"A"}, "A"},
                          {"other layers", otherLayers, {"A"}, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, as the cases reuse the names A and B.
        std::map<std::string, std::shared_ptr<ProbeUI>> windows;
        c.run(*this, windows);
        EXPECT_EQ(Names(mgr->normalUIRecord), c.record);
        EXPECT_EQ(mgr->GetNowBaseUI()->uiName, c.now);
        mgr->CloseAllUI();
        // Closing everything can leave history behind, such as the closed A of the second case, so
        // the record is emptied by hand for the next one.
        mgr->normalUIRecord.clear();
    }
}

TEST_F(UITest, BackNavigationDispatchesTheDeclaredIds) {
    const UICtrlMsgId openA{990001}, closeA{990002}, closeB{990003};
    std::vector<uint32_t> sent;
    // The listeners note the ids in the order they arrive and do nothing else, so no window really
    // opens or closes in this test.
    for (UICtrlMsgId id : {openA, closeA, closeB})
        UICtrlDispatcher::Instance().AddListener(
            id, UICtrlDispatcher::OnEvent::Lambda(this, [&sent, id](const std::any&) { sent.push_back(id.value); }));
    Open({.name = "A", .assetName = "com_a", .declare = [&](UIInfo& i) {
              i.openMsg = openA;
              i.closeMsg = closeA;
          }});
    mgr->OpenBeforeNormalUI();
    // One entry means there is no earlier window to go back to, and then not even the current one
    // is asked to close.
    EXPECT_TRUE(sent.empty());
    Open({.name = "B", .assetName = "com_b", .declare = [&](UIInfo& i) { i.closeMsg = closeB; }});
    // Sends closeB. As nobody acts on it, B stays the current window.
    mgr->CloseNowNormalUI();
    // Going back sends the current window's close id first and then the earlier window's open id,
    // which explains why closeB appears twice below.
    mgr->OpenBeforeNormalUI();
    EXPECT_EQ(sent, (std::vector<uint32_t>{closeB.value, closeB.value, openA.value}));
}

TEST_F(UITest, WorldClicksComeBackOnlyWhenTheLastBlockingWindowIsDestroyed) {
    auto blocking = [](UIInfo& i) {
        i.isClosetWorldRaycast = true;
        i.isNeedUIAnimation = true;
        i.layerType = UILayerType::Top;
    };
    auto a = Open({.name = "A", .declare = blocking});
    auto b = Open({.name = "B", .assetName = "com_b", .declare = blocking});
    engine::Camera* camera = CameraMgr::Instance().mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    auto* raycaster = camera->gameObject()->GetComponent<engine::Physics2DRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_FALSE(raycaster->enabled());
    program->StepSeconds(0.5);
    a->Close();
    program->StepSeconds(0.5);
    // Two windows raised the count to 2; A's destruction lowers it to 1, which still blocks.
    EXPECT_FALSE(raycaster->enabled());
    b->Close();
    // At 0.2 of the 0.3 seconds B is still animating and its block holds; the second 0.2 takes it
    // past the end.
    program->StepSeconds(0.2);
    EXPECT_FALSE(raycaster->enabled());
    program->StepSeconds(0.2);
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_TRUE(CameraMgr::Instance().isEnabledWorldRaycast);
    // Each change of the count is announced with the resulting state: two openings, A's end with B
    // still blocking, then B's end.
    EXPECT_EQ(heard.worldRaycast, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(mgr->closeWorldRaycastRefCount, 0);
}

TEST_F(UITest, TheTickWalkGoesNewestFirstAndSkipsAClearedFlag) {
    auto a = Open({.name = "A", .declare = Tick});
    auto b = Open({.name = "B", .assetName = "com_b", .declare = Tick});
    auto c = Open({.name = "C", .assetName = "com_c", .declare = Tick});
    // The opening steps are dropped so that the log holds this walk alone.
    log->steps.clear();
    program->StepFrames(1);
    EXPECT_EQ(log->steps, (Steps{"C:Update", "B:Update", "A:Update"}));
    // Changed while the window is open: the walk reads the flag at every tick, so clearing it is
    // enough to stop the updates.
    b->uiInfo.isTickUpdate = false;
    log->steps.clear();
    program->StepFrames(1);
    EXPECT_EQ(log->steps, (Steps{"C:Update", "A:Update"}));
}

// Each window ticks at most once per walk, whatever the ticks open and close.
TEST_F(UITest, TicksThatCloseThemselvesOrTheirNeighboursEndTheWalk) {
    // Declared ahead of the openings because the hooks capture them by reference; B's hook uses
    // `a`, which is filled in before the first frame runs it.
    std::shared_ptr<ProbeUI> a, b, c, again;
    // C closes itself and opens a new window of the same name: the new one ticks from the next walk on.
    c = Open({.name = "C", .assetName = "com_c", .declare = Tick, .hooks = {{"Update", [&](ProbeUI& self) {
                                                                                 if (again)
                                                                                     return;
                                                                                 self.Close();
                                                                                 again = Open({.name = "C",
                                                                                               .assetName = "com_c",
                                                                                               .declare = Tick});
                                                                             }}}});
    // B (ticked next) closes its neighbour A, which has not ticked yet in this walk.
    b = Open(
        {.name = "B", .assetName = "com_b", .declare = Tick, .hooks = {{"Update", [&](ProbeUI&) { a->Close(); }}}});
    a = Open({.name = "A", .assetName = "com_a", .declare = Tick});
    // Opened last, so ticked first: order is A, B, C from the newest.
    log->steps.clear();
    // The list is C, B, A from the oldest and is walked from its end.
    program->StepFrames(1);
    // A has had its tick when B closes it. C then closes and reopens inside its own tick, and the
    // new C gets no Update in this walk although it joined the list while the walk was running.
    EXPECT_EQ(log->steps, (Steps{"A:Update", "B:Update", "A:RemoveListener", "A:OnClose", "A:OnDestroy", "A:2001",
                                 "C:Update", "C:RemoveListener", "C:OnClose", "C:OnDestroy", "C:2001", "C:OnInit",
                                 "C:OnBind", "C:OnOpenBefore", "C:AddListener", "C:OnOpen", "C:2000"}));
    log->steps.clear();
    program->StepFrames(1);
    // The new C is now the newest and ticks first. B's hook closes A once more, which is ignored
    // and logs nothing.
    EXPECT_EQ(log->steps, (Steps{"C:Update", "B:Update"}));
    EXPECT_EQ(Names(mgr->tickUpdateUIs), (Steps{"B", "C"}));
}

TEST_F(UITest, CloseAllWalksNewestFirstOnceEachAndSkipsWindowsClosedMeanwhile) {
    std::shared_ptr<ProbeUI> a, b;
    a = Open({.name = "A"});
    // Closing B closes A from inside the walk, before the walk has come to A.
    b = Open({.name = "B", .assetName = "com_b", .hooks = {{"OnClose", [&](ProbeUI&) { a->Close(); }}}});
    auto c = Open({.name = "C", .assetName = "com_c"});
    log->steps.clear();
    mgr->CloseAllUI();
    Steps closes;
    for (const auto& s : log->steps) {
        if (s.ends_with(":OnClose"))
            closes.push_back(s);
    }
    // A's close is nested in B's, and the walk then has to pass over A instead of closing it a
    // second time.
    EXPECT_EQ(closes, (Steps{"C:OnClose", "B:OnClose", "A:OnClose"}));
    EXPECT_EQ(mgr->GetExistDynamicUICount(), 0);
}

TEST_F(UITest, ASceneSwitchClosesOnlyTheWindowsMarkedForIt) {
    // The flag is off by default, so a window outlives the switch unless it asks not to.
    Open({.name = "Stay"});
    Open({.name = "Go", .assetName = "com_b", .declare = [](UIInfo& i) { i.isSwitchSceneCloseUI = true; }});
    mgr->SwitchSceneCloseAllUI();
    EXPECT_TRUE(mgr->IsExistUI("Stay"));
    EXPECT_FALSE(mgr->IsExistUI("Go"));
}

TEST_F(UITest, DisposeAllEndsEveryWindowAtOnceBeforeThePackagesGo) {
    auto closing = Open({.name = "Closing", .declare = Animated});
    auto open = Open({.name = "Open", .assetName = "com_b", .declare = [](UIInfo& i) {
                          i.isNeedUIAnimation = true;
                          i.isClosetWorldRaycast = true;
                          i.isNeedUIMask = true;
                      }});
    program->StepSeconds(0.5);
    closing->Close();
    // Leaves Closing in the middle of its close animation, so disposal meets one window that is
    // closing and one that is fully open.
    program->StepSeconds(0.1);
    mgr->DisposeAllUI();
    EXPECT_TRUE(closing->isClose);
    EXPECT_TRUE(open->isClose);
    // The block that Open held is released although it never went through a normal close.
    EXPECT_EQ(mgr->closeWorldRaycastRefCount, 0);
    EXPECT_EQ(toolkit::UIPackage::GetByName("T000_test"), nullptr);
    // The mask is taken off its window and pooled here too, not destroyed with the component.
    EXPECT_EQ(mgr->uiMaskPool.size(), 1u);
    const size_t steps = log->steps.size();
    program->StepSeconds(1);
    // A tween or timer that outlived its window would add a step during this second, when the
    // package behind it is already gone.
    EXPECT_EQ(log->steps.size(), steps);
    // The running close animation is brought to its end at once, so its completion still comes.
    // Open is ended without a close animation and gets no such step.
    EXPECT_EQ(std::count(log->steps.begin(), log->steps.end(), "Closing:OnCloseUIAnimEnd"), 1);
    EXPECT_EQ(std::count(log->steps.begin(), log->steps.end(), "Open:OnCloseUIAnimEnd"), 0);
}

// Windows whose steps open and close other windows (and themselves) at random, seeded: every walk ends, each
// window closes and is destroyed at most once, the lists hold exactly the open windows, and the counts match.
TEST_F(UITest, RandomReentrantOpeningAndClosingKeepsTheListsWhole) {
    // Differs from run to run; the trace prints it with a failure, and putting that number here
    // repeats the sequence.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<std::shared_ptr<ProbeUI>> all;
    int nextId = 0;
    // Declared before it is filled because the three depend on each other in a ring: specOf hands
    // out act, act calls openOne, and openOne calls specOf.
    std::function<ProbeSpec()> specOf;
    // Opening runs hooks that may open further windows first, so every window takes its name before it opens.
    auto openOne = [&] {
        // Stops hooks that open windows from going on for ever. It is not an exact limit: a window
        // is added after its opening returns, so openings nested in it test the size before it is
        // counted.
        if (all.size() < 60)
            all.push_back(Open(specOf()));
    };
    auto act = [&](ProbeUI&) {
        // Out of six: two open, two close, one hides, and the last closes everything one time in
        // eight, or once in 48 actions, so that enough windows survive to interact.
        switch (rng() % 6) {
            case 0:
            case 1:
                openOne();
                break;
            case 2:
            case 3:
                // The pick may be closed already or still closing; such a call has to be ignored.
                // The list is empty while the very first window runs its opening hooks.
                if (!all.empty())
                    all[rng() % all.size()]->Close();
                break;
            case 4:
                if (!all.empty())
                    mgr->HideUI(all[rng() % all.size()]);
                break;
            default:
                if (rng() % 8 == 0)
                    mgr->CloseAllUI();
                break;
        }
    };
    const char* assets[] = {"com_a", "com_b", "com_c", "com_d"};
    specOf = [&] {
        ProbeSpec desc;
        // The number is used up before the window opens, so nested openings get other names and
        // the log can be split by window.
        desc.name = "W" + std::to_string(nextId++);
        desc.assetName = assets[rng() % 4];
        // Drawn once, outside the lambda, so the declaration does not depend on when it is called.
        // A value ending in binary 10101 gives a ticking window that blocks world clicks on Top,
        // with no animation and no mask.
        const uint32_t flags = rng();
        desc.declare = [flags](UIInfo& info) {
            info.isTickUpdate = flags & 1;
            info.isNeedUIAnimation = flags & 2;
            info.isClosetWorldRaycast = flags & 4;
            info.isNeedUIMask = flags & 8;
            info.layerType = (flags & 16) ? UILayerType::Top : UILayerType::Normal;
        };
        // A third of the steps on average get a hook, about two of the six for each window.
        for (const char* step : {"OnOpen", "OnClose", "Update", "OnDestroy", "OnCloseUIAnimEnd", "OnBind"}) {
            if (rng() % 3 == 0)
                desc.hooks[step] = act;
        }
        return desc;
    };
    for (int i = 0; i < 8; ++i)
        openOne();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 10 == 0)
            openOne();
        // 120 frames of 0.05 make 6 seconds, with another opening every tenth frame; a close
        // animation of 0.3 seconds spans about six frames, so other windows act while it runs.
        program->StepFrames(1, 0.05f);
    }
    // The hooks are still active in this second, so some windows may be in the middle of closing
    // when the checks begin.
    program->StepSeconds(1);
    int blocking = 0;
    for (const auto& ui : all) {
        const Steps steps = log->Of(ui->uiName);
        // At most one, not exactly one, because the window may still be open.
        EXPECT_LE(std::count(steps.begin(), steps.end(), ui->uiName + ":OnClose"), 1) << ui->uiName;
        EXPECT_LE(std::count(steps.begin(), steps.end(), ui->uiName + ":OnDestroy"), 1) << ui->uiName;
        const bool listed =
            std::find(mgr->existDynamicUIs.begin(), mgr->existDynamicUIs.end(), ui) != mgr->existDynamicUIs.end();
        const bool ticking =
            std::find(mgr->tickUpdateUIs.begin(), mgr->tickUpdateUIs.end(), ui) != mgr->tickUpdateUIs.end();
        // The tick list must hold the listed windows with the flag and no others, so a closing
        // window has already left both lists.
        EXPECT_EQ(ticking, listed && ui->uiInfo.isTickUpdate) << ui->uiName;
        if (ui->isClose) {
            EXPECT_FALSE(listed) << ui->uiName;
            EXPECT_EQ(ui->baseUI, nullptr) << ui->uiName;
        } else if (ui->uiInfo.isClosetWorldRaycast) {
            // Open, or still in its close animation.
            ++blocking;
        }
    }
    // Each window that blocks and is not yet destroyed counts once; a missed or doubled release
    // anywhere in the run shows here.
    EXPECT_EQ(mgr->closeWorldRaycastRefCount, blocking);
    // With the hooks quiet (they would open windows the walk never saw), one walk closes everything.
    for (const auto& ui : all)
        ui->desc.hooks.clear();
    // Windows already closing are no longer in the list the walk goes through; the second that
    // follows lets their animations end as well.
    mgr->CloseAllUI();
    program->StepSeconds(1);
    EXPECT_EQ(mgr->closeWorldRaycastRefCount, 0);
    EXPECT_EQ(mgr->GetExistDynamicUICount(), 0);
}

}  // namespace
}  // namespace ui_test
