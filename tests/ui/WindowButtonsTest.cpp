// Every window a controller opens, laid out so that a tap at the centre of each visible button reaches that
// button and every text lies on the screen. A window issue that lays out its windows adds a row per window.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/CtrlMsg.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/TapRouter.h"
#include "rewards/exit/ExitToRetainUICtrl.h"
#include "server/WSNetMgr.h"
#include "server/proto/S2CProtos.h"
#include "server/reconnect/ReconnectUICtrl.h"
#include "services/appupdate/AppHelper.h"
#include "tests/ui/CommonWindowsSupport.h"
#include "ui/common/CommonCongratulateData.h"
#include "ui/common/CommonCongratulationUICtrl.h"
#include "ui/common/CommonWindowData.h"
#include "ui/common/CommonWindowUICtrl.h"
#include "ui/common/ConsumeCoinData.h"

namespace ui_test {
namespace {

using WindowBtn = BtnData<CommonWindowUICtrl>;
using RewardBtn = BtnData<CommonCongratulationUICtrl>;

// Adds the lookups and geometry checks that the table's rows and the one test below share. Send,
// Ctrl, mgr and program come from the base fixture.
class WindowButtons : public CommonWindowsTest {
public:
    // Messages with AppMsg ids go through the app dispatcher, unlike the UICtrlMsg ones that rows
    // pass to Send; the loading window's row needs this path.
    void App(AppMsgId id, const std::any& arg = {}) { AppDispatcher::Instance().Dispatch(id, arg); }

    // Returns the first window in the manager's list with this name, or null when none is there.
    // The test relies on both results: a window after opening, null after closing.
    std::shared_ptr<BaseUI> Find(const std::string& uiName) const {
        for (const auto& ui : mgr->existDynamicUIs) {
            if (ui->uiName == uiName)
                return ui;
        }
        return nullptr;
    }

    // The shown buttons of a window's tree in drawing order; a button's own children are part of it.
    static void Collect(toolkit::GObject* obj, std::vector<toolkit::GButton*>& buttons,
                        std::vector<toolkit::GTextField*>& texts) {
        // A hidden object ends the walk for its whole subtree, so a visible button inside a hidden
        // group is not expected to take taps.
        if (!obj->internalVisible())
            return;
        // The walk stops at a button, so a label inside it never enters texts and a button nested
        // in it is not listed on its own.
        if (toolkit::GButton* button = obj->asButton()) {
            buttons.push_back(button);
            return;
        }
        if (toolkit::GTextField* text = obj->asTextField())
            texts.push_back(text);
        // Children are visited in list order, which gives the names the order that the rows'
        // button lists are compared in.
        if (toolkit::GComponent* com = obj->asCom()) {
            for (const auto& child : com->children())
                Collect(child.get(), buttons, texts);
        }
    }

    static bool OnScreen(engine::Vector2 p) {
        const toolkit::GRoot* root = toolkit::GRoot::inst();
        // The edges count as inside: a text that spans the full root ends exactly at x == width
        // and y == height and still passes.
        return p.x >= 0 && p.y >= 0 && p.x <= root->width() && p.y <= root->height();
    }
};

// One window state to check. The same uiName may appear in several rows, because a window can show
// different buttons depending on what it is opened with.
struct WindowRow {
    const char* uiName;
    std::function<void(WindowButtons&)> open;
    std::function<void(WindowButtons&)> close;
    std::vector<std::string> buttons;  // the shown buttons, in drawing order
    float settle = 0.6f;               // seconds until the buttons take taps (open animations)
};

// The negative button decides the layout: without it the rows expect btn_positiveLarge, with it
// btn_negative beside btn_positiveSmall. The callbacks can be null because the test hit-tests the
// buttons and never presses them.
std::shared_ptr<CommonWindowData> Dialog(bool withNegative) {
    auto data = std::make_shared<CommonWindowData>();
    data->title = "Leave?";
    data->content = "Leaving will not receive any rewards,Are you sure?";
    data->positiveBtnData = std::make_shared<WindowBtn>("OK", nullptr);
    if (withNegative)
        data->negativeBtnData = std::make_shared<WindowBtn>("NO", nullptr);
    return data;
}

// The leading :: picks the global Update record, whatever the enclosing namespaces may declare
// under that name.
std::shared_ptr<::Update> Offer() {
    auto update = std::make_shared<::Update>();
    update->ver = "1.2.0";
    return update;
}

// The table is built on the first call and then reused, so no row's data is created during static
// initialization. Rows run in this order in one program, so each close must undo its open before
// the next row starts.
const std::vector<WindowRow>& Rows() {
    static const std::vector<WindowRow> rows = {
        {"CommonWindowUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog(false)); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonWindowUI_Close); },
         {"btn_positiveLarge", "btn_close"}},
        {"CommonWindowUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonWindowUI_Open, Dialog(true)); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonWindowUI_Close); },
         {"btn_negative", "btn_positiveSmall", "btn_close"}},
        {"CommonCongratulationUI",
         [](WindowButtons& t) {
             // All three buttons get data so that all three are shown. The expected list starts
             // with btn_close because it follows drawing order, not the order of assignment here.
             auto data = std::make_shared<CommonCongratulateData>();
             data->rewardNumber = "1,000";
             data->firstBtnData = RewardBtn::VideoBtn(nullptr, "DOUBLE COLLECT", "INGAME_LEVELCHEST");
             data->secondBtnData = RewardBtn::NormalBtn(nullptr, "COLLECT");
             data->closeBtnData = RewardBtn::NormalBtn(nullptr, "COLLECT");
             t.Send(UICtrlMsg::CongratulationUI_Open, data);
         },
         [](WindowButtons& t) { t.Send(UICtrlMsg::CongratulationUI_Close); },
         {"btn_close", "btn_first", "btn_second"}},
        {"CommonMaskUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonMaskUI_Open); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_CommonMaskUI_Close); },
         {"btn_mask"}},
        {"TipsUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::C_OpenTipsUI, std::string("Saved")); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::C_CloseTipsUI); },
         {}},
        {"ConsumeCoinUI",
         [](WindowButtons& t) {
             // This row replaces the default settle time of 0.6 with 0.1, so the window is looked
             // at a tenth of a second after it opens.
             auto data = std::make_shared<ConsumeCoinData>();
             data->content = "-100";
             data->uiPos = {300, 80, 0};
             t.Send(UICtrlMsg::RW_ConsumeCoinUI_Open, data);
         },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ConsumeCoinUI_Close); },
         {},
         0.1f},
        {"LoadingUI",
         [](WindowButtons& t) { t.App(AppMsg::UI_DisplayLoadingUI); },
         [](WindowButtons& t) { t.App(AppMsg::UI_HideLoadingUI); },
         {}},
        {"GameLoadingUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::GameLoadingUI_Open); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::GameLoadingUI_Close); },
         {}},
        {"UpdataUI",
         [](WindowButtons&) { AppHelper::ShowNeedUpdateUI(Offer(), nullptr); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::C_CloseUpdateUI); },
         {"btn_update", "btn_close"}},
        {"LoginUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::C_OpenLoginUI); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::C_CloseLoginUI); },
         {"btn_close", "btn_facebookLogin", "btn_googleLogin"}},
        // With no server to reach, the harness lets go of the retry window's controller; the row takes it back
        // while it looks at the window, as after a drop.
        {"ReconnectUI",
         [](WindowButtons& t) {
             // Init comes before the open message so that the controller is there to receive it.
             t.Ctrl<ReconnectUICtrl>("ReconnectUICtrl").Init();
             WSNetMgr::Instance().Setstate(WSNetState::Closed);
             t.Send(UICtrlMsg::C_OpenReconnectUI);
         },
         [](WindowButtons& t) {
             // The close message goes out before Dispose, while the controller can still act on
             // it; the other way round the window would have nobody to close it.
             t.Send(UICtrlMsg::C_CloseReconnectUI);
             t.Ctrl<ReconnectUICtrl>("ReconnectUICtrl").Dispose();
         },
         {"btn_retry"}},
        // Without a login the gift switch reads off: the plain page.
        {"ExitToRetainUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ExitToRetainUI_Open); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ExitToRetainUI_Close); },
         {"btn_earn", "btn_quit"}},
        {"ExitToRetainUI",
         [](WindowButtons& t) {
             // The window must be open before ShowRisk, which is called directly on the
             // controller's ui. This page draws its two buttons in the opposite order to the plain
             // one and gets 1.1 seconds to settle.
             t.Send(UICtrlMsg::RW_ExitToRetainUI_Open);
             t.Ctrl<ExitToRetainUICtrl>("ExitToRetainUICtrl").ui->ShowRisk(1.25);
         },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ExitToRetainUI_Close); },
         {"btn_quit", "btn_earn"},
         1.1f},
        {"ContactUsUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ContactUsUI_Open); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::RW_ContactUsUI_Close); },
         {"btn_close", "btn_email", "btn_line", "btn_whatsApp"}},
        {"WaterMaskUI",
         [](WindowButtons& t) { t.Send(UICtrlMsg::WaterMaskUI_Open); },
         [](WindowButtons& t) { t.Send(UICtrlMsg::WaterMaskUI_Close); },
         {}},
    };
    return rows;
}

// Runs each row through open, settle, inspect and close. The EXPECT checks let a row go on after a
// failure, but a failed ASSERT leaves the whole test, so later rows are then not looked at.
TEST_F(WindowButtons, ATapAtTheCentreOfEveryShownButtonReachesThatButton) {
    for (const WindowRow& row : Rows()) {
        // Puts the window's name into every failure message of this pass, since the checks below
        // are the same code for all rows.
        SCOPED_TRACE(row.uiName);
        row.open(*this);
        program->StepSeconds(row.settle);
        const std::shared_ptr<BaseUI> ui = Find(row.uiName);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->baseUI, nullptr);
        std::vector<toolkit::GButton*> buttons;
        std::vector<toolkit::GTextField*> texts;
        Collect(ui->baseUI.get(), buttons, texts);
        std::vector<std::string> names;
        for (toolkit::GButton* button : buttons) {
            names.push_back(button->name());
            // Half the size is the centre in the button's own coordinates, for example (100, 40)
            // for a 200 by 80 button; LocalToRoot then applies its place in the window.
            const engine::Vector2 centre = button->LocalToRoot({button->width() / 2, button->height() / 2});
            EXPECT_TRUE(OnScreen(centre)) << button->name();
            // The hit test must return this very button. A mask, a sibling or another window lying
            // over its centre would be returned instead and fail the check.
            EXPECT_EQ(toolkit::TapRouter::HitTest(centre), button) << button->name();
        }
        // Compares names, count and order at once, so an extra visible button fails just as a
        // missing one does.
        EXPECT_EQ(names, row.buttons);
        for (toolkit::GTextField* text : texts) {
            // The product is zero when either side is zero, which catches a text that was laid out
            // with no room.
            EXPECT_GT(text->width() * text->height(), 0) << text->name();
            // The top left and bottom right corners are enough for an upright text, because the
            // screen is a rectangle.
            EXPECT_TRUE(OnScreen(text->LocalToRoot({0, 0})) && OnScreen(text->LocalToRoot(text->size())))
                << text->name();
        }
        row.close(*this);
        // Gives the window half a second to leave the manager's list. The shared pointer held
        // above does not affect the check, as Find looks in that list alone.
        program->StepSeconds(0.5);
        EXPECT_EQ(Find(row.uiName), nullptr);
    }
}

}  // namespace
}  // namespace ui_test
