// Dialog buttons on a real package button, and the sub-controllers' construction steps.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/InstalledChannel.h"
#include "tests/ui/UIPackageFixture.h"
#include "ui/control/BaseGCtrl.h"
#include "ui/control/BtnData.h"
#include "ui/control/GCtrl.h"

namespace {

// Stands in for a window controller. A button without an action of its own calls CloseUI, and the
// counter tells that default apart from a custom action.
struct FakeCtrl {
    int closes = 0;
    void CloseUI(const std::any&) { ++closes; }
};

using Data = BtnData<FakeCtrl>;

// Gives each test a fresh btn_large, a controller that counts closes and a simulated device
// channel. A failed cast in the constructor leaves the button null, so every test asserts it
// before use.
class BtnDataTest : public ui_test::UIPackageTest {
protected:
    // On the device's side, for the video button.
    BtnDataTest() : UIPackageTest(engine::RuntimePlatform::Android) {
        Add("A000_common");
        Add("A001_commonRW");
        button =
            std::dynamic_pointer_cast<IconStyleButton>(toolkit::UIPackage::CreateObject("A001_commonRW", "btn_large"));
    }
    // Raises the click event directly, without hit testing or touch state, so only the attached
    // handlers are exercised.
    void Click() {
        toolkit::EventContext context;
        button->onClick.Call(context);
    }
    std::shared_ptr<IconStyleButton> button;
    FakeCtrl ctrl;
    support::InstalledChannel channel;
};

TEST_F(BtnDataTest, TheLastAppliedLookShowsAndEveryActionRuns) {
    ASSERT_NE(button, nullptr);
    std::vector<std::string> ran;
    Data first("First", [&](FakeCtrl&) { ran.push_back("first"); });
    first.icon = "ui://A001_commonRW/icon_video";
    Data second("Second", [&](FakeCtrl&) { ran.push_back("second"); });
    second.style = 1;
    // Applying twice to one button replaces the look but adds up the actions. The second data has
    // no icon, so the first one's video icon must be cleared and not merely left in place, while
    // one click runs both actions in the order they were applied.
    first.ApplyTo(&ctrl, button.get());
    second.ApplyTo(&ctrl, button.get());
    EXPECT_EQ(button->title(), "Second");
    EXPECT_EQ(button->icon(), "");
    EXPECT_FALSE(button->isShowIcon());
    EXPECT_EQ(button->style(), 1);
    Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    first.ApplyTo(&ctrl, nullptr);  // no button: nothing
}

TEST_F(BtnDataTest, ButtonsWithoutAnActionCloseTheirWindow) {
    ASSERT_NE(button, nullptr);
    // A null action is allowed and means closing the window, which is why one click raises closes
    // to 1.
    const auto normal = Data::NormalBtn(nullptr, "COLLECT");
    EXPECT_EQ(normal->title, "COLLECT");
    EXPECT_EQ(normal->style, 0);
    EXPECT_EQ(normal->icon, "");
    normal->ApplyTo(&ctrl, button.get());
    Click();
    EXPECT_EQ(ctrl.closes, 1);
}

TEST_F(BtnDataTest, AVideoButtonRunsItsActionOnlyAfterAWatchedVideo) {
    ASSERT_NE(button, nullptr);
    int rewarded = 0;
    // The title passed in does not reach the button, which gets a fixed one. The last argument is
    // the label that the event calls checked at the end carry.
    const auto video = Data::VideoBtn([&](FakeCtrl&) { ++rewarded; }, "ignored", "LUCKY_SPIN");
    EXPECT_EQ(video->title, "DOUBLE COLLECT");
    EXPECT_EQ(video->style, 1);
    EXPECT_EQ(video->icon, "ui://A001_commonRW/icon_video");
    video->ApplyTo(&ctrl, button.get());

    // No video ready: nothing, at once.
    native::SimulatedDevice& device = channel.Device();
    device.SetAnswer("glimwick_isPreLoadVideoAdSuccess", false);
    Click();
    // A frame is run before the check, so a reward that came late would be caught too.
    engine->Tick(0.02f);
    EXPECT_EQ(rewarded, 0);
    device.SetAnswer("glimwick_isPreLoadVideoAdSuccess", true);

    // A video closed before its end, then one watched to its end; the device answers a frame later.
    struct Case {
        std::vector<std::string> callbacks;
        int rewarded;
    };
    // Both cases open and close the video and differ only in the rewarded callback, so closing
    // alone must not pay out.
    for (const Case& c : {Case{{"onVideoAdOpen", "onVideoAdClosed"}, 0},
                          Case{{"onVideoAdOpen", "onVideoAdRewarded", "onVideoAdClosed"}, 1}}) {
        rewarded = 0;
        // The device keeps the reaction beyond this pass of the loop, so it captures its own copy
        // of the case. The first argument of the show call is handed back with each callback.
        device.SetReaction("glimwick_showVideoAd", [c](native::SimulatedDevice& d, const native::JavaArgs& args) {
            for (const std::string& callback : c.callbacks)
                d.SendCallback(callback, std::get<std::string>(args.at(0)));
        });
        Click();
        // Nothing is paid within the click itself; the count may change only in the frames that
        // follow.
        EXPECT_EQ(rewarded, 0);
        engine->Tick(0.02f);
        engine->Tick(0.02f);
        EXPECT_EQ(rewarded, c.rewarded) << c.callbacks.size();
    }
    // Three clicks were made but two labels are expected: the click without a ready video reports
    // no event, and a video closed early still does.
    std::vector<std::string> labels;
    for (const native::JavaArgs& args : device.CallsTo("glimwick_onEventParam"))
        labels.push_back(std::get<std::string>(args.at(1)));
    EXPECT_EQ(labels, (std::vector<std::string>{"LUCKY_SPIN", "LUCKY_SPIN"}));
    EXPECT_EQ(ctrl.closes, 0);
}

// Records each overridden step by name, so the test can compare the exact sequence, including a
// step that ran twice or not at all.
struct StepsCtrl : GCtrl<IconStyleButton> {
    std::vector<std::string> steps;
    void OnBind() override { steps.push_back("OnBind"); }
    void AddListener() override { steps.push_back("AddListener"); }
    void AddServerListener() override { steps.push_back("AddServerListener"); }
    void OnFreshView() override { steps.push_back("OnFreshView"); }
};

struct SimpleSteps : BaseGCtrl<IconStyleButton> {
    std::vector<std::string> steps;
    void AddListener() override { steps.push_back("AddListener"); }
    void RemoveListener() override { steps.push_back("RemoveListener"); }
    void OnRefreshUI() override { steps.push_back("OnRefreshUI"); }
};

TEST_F(BtnDataTest, SubControllersRunTheirStepsAfterConstructionOnAnyComponent) {
    ASSERT_NE(button, nullptr);
    auto other = std::make_shared<toolkit::GComponent>();
    // The cast gives both list elements the same pointer type, which the braced list needs. The
    // button matches the controllers' component type and the plain component does not.
    for (toolkit::GComponent* com : {static_cast<toolkit::GComponent*>(button.get()), other.get()}) {
        const bool matches = com == button.get();
        // In C++ a virtual call made from a base constructor does not reach the derived override,
        // so the steps have to run through New once the object is complete.
        const auto g = GCtrl<IconStyleButton>::New<StepsCtrl>(com);
        // A component of another kind leaves ui null, yet the steps still run, so an override that
        // uses ui must be ready for null.
        EXPECT_EQ(g->ui != nullptr, matches);
        EXPECT_EQ(g->uiCtrlDispatcher, &UICtrlDispatcher::Instance());
        EXPECT_EQ(g->wsNetDispatcher, WSNetDispatcher::Instance());
        g->SetData(std::string("x"));
        EXPECT_EQ(g->steps, (std::vector<std::string>{"OnBind", "AddListener", "AddServerListener", "OnFreshView"}));

        const auto b = BaseGCtrl<IconStyleButton>::New<SimpleSteps>(com);
        EXPECT_EQ(b->ui != nullptr, matches);
        // Unlike ui, gComponent keeps the component that was passed in even when its kind does not
        // match.
        EXPECT_EQ(b->gComponent, com);
        b->SetData(1);
        b->Dispose();
        EXPECT_EQ(b->steps, (std::vector<std::string>{"AddListener", "OnRefreshUI", "RemoveListener"}));
    }
}

}  // namespace
