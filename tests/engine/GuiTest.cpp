/*
 * Checks the immediate-mode GUI, in which a frame step calls OnGUI on active, enabled behaviours
 * and their calls build the tree of controls that LastFrame returns. Controls get ids in drawing
 * order, and Click, Scroll and Drag address an id whose control takes up the input when it is
 * drawn in the next step. Drawer takes its drawing as a function, so state such as a toggle or a
 * window's rectangle lives in the test's locals between steps. The last test changes the set of
 * behaviours at random while they draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Gui.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::Gui;
using engine::GuiControl;
using engine::GuiControlKind;
using engine::GuiLayout;

// Draws what its function draws.
class Drawer : public engine::GuiBehaviour {
public:
    std::function<void(Drawer&)> draw;
    void OnGUI() override {
        // The function is empty between AddComponent and the assignment that follows it, and
        // calling an empty function would throw.
        if (draw)
            draw(*this);
    }
};

class GuiTest : public CoreTest {
protected:
    // The functions passed in capture locals of the test by reference, so no frame may run once
    // those locals are gone.
    Drawer* Make(const std::string& name, std::function<void(Drawer&)> draw) {
        Drawer* d = engine::GameObject::Create(name)->AddComponent<Drawer>();
        d->draw = std::move(draw);
        return d;
    }
};

TEST_F(GuiTest, AStepDrawsTheTreeOfControlsWithIdsInDrawingOrder) {
    bool toggle = false;
    Make("panel", [&](Drawer&) {
        Gui::Window(
            3, {10, 20, 200, 100},
            [&](int32_t) {
                // Sets the window's drag strip without becoming a control: it takes no id and does
                // not count among the children.
                Gui::DragWindow({0, 0, 200, 20});
                GuiLayout::BeginHorizontal();
                // The color is a state that later controls pick up when drawn, so it has to be set
                // back to white before the toggle.
                Gui::SetContentColor(engine::Color::red());
                GuiLayout::Button("Go", {60, 20});
                Gui::SetContentColor(engine::Color::white());
                toggle = GuiLayout::Toggle(toggle, "On");
                GuiLayout::EndHorizontal();
                GuiLayout::BeginScrollView({0, 4}, {0, 50});
                GuiLayout::Label("line");
                GuiLayout::EndScrollView();
            },
            "Panel");
        GuiLayout::Label("outside");
    });
    Frames(1);
    const std::vector<GuiControl>& frame = Gui::LastFrame();
    ASSERT_EQ(frame.size(), 2u);
    const GuiControl& window = frame[0];
    EXPECT_EQ(window.kind, GuiControlKind::Window);
    EXPECT_EQ(window.text, "Panel");
    // This is the number the caller gave the window; the id used for input is a different one, 0
    // here.
    EXPECT_EQ(window.windowId, 3);
    EXPECT_EQ(window.rect.x, 10);
    EXPECT_EQ(window.dragStrip.height, 20);
    ASSERT_EQ(window.children.size(), 2u);
    const GuiControl& row = window.children[0];
    EXPECT_EQ(row.kind, GuiControlKind::Horizontal);
    ASSERT_EQ(row.children.size(), 2u);
    EXPECT_EQ(row.children[0].text, "Go");
    EXPECT_EQ(row.children[0].color, engine::Color::red());
    EXPECT_EQ(row.children[0].options.width, 60);
    EXPECT_EQ(row.children[1].kind, GuiControlKind::Toggle);
    EXPECT_EQ(row.children[1].color, engine::Color::white());
    const GuiControl& scroll = window.children[1];
    EXPECT_EQ(scroll.kind, GuiControlKind::ScrollView);
    EXPECT_EQ(scroll.scrollPosition.y, 4);
    EXPECT_EQ(scroll.children.at(0).text, "line");
    EXPECT_EQ(frame[1].text, "outside");
    // A container takes its id before its contents, so numbering goes down into the row before it
    // reaches the scroll view, and the label outside comes last.
    const std::vector<int32_t> ids = {
        window.id, row.id, row.children[0].id, row.children[1].id, scroll.id, scroll.children[0].id, frame[1].id};
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // Comparing addresses shows that Find points into the frame's own tree and does not return a
    // copy.
    EXPECT_EQ(Gui::Find("line"), &scroll.children[0]);
    EXPECT_EQ(Gui::Find("nothing"), nullptr);
}

TEST_F(GuiTest, InputActsOnTheControlOfItsIdInTheNextStepOnly) {
    int pressed = 0;
    bool on = false;
    engine::Vector2 shown;
    engine::Rect rect{0, 0, 100, 50};
    Make("panel", [&](Drawer&) {
        // The window's rectangle is passed in and the moved one comes back, so a drag lasts only
        // if the result is stored for the next step.
        rect = Gui::Window(
            0, rect,
            [&](int32_t) {
                Gui::DragWindow({0, 0, 100, 20});
                if (GuiLayout::Button("Press"))
                    pressed++;
                on = GuiLayout::Toggle(on, "Switch");
                shown = GuiLayout::BeginScrollView(shown);
                GuiLayout::EndScrollView();
            },
            "W");
    });
    Frames(1);
    // Ids are known only after a first frame has been drawn. Here the window is 0, the button 1,
    // the toggle 2 and the scroll view 3, which is why toggle + 1 is scrolled below.
    const int32_t button = Gui::Find("Press")->id, toggle = Gui::Find("Switch")->id;
    Gui::Click(button);
    Gui::Click(toggle);
    Gui::Scroll(toggle + 1, {0, 30});
    EXPECT_EQ(pressed, 0);
    Frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(on);
    EXPECT_EQ(shown.y, 30);
    // A further frame without input shows that the click was used up: the count stays at 1 and the
    // toggle does not flip back.
    Frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(on);

    // Input on the wrong kind of control, or on an id nothing draws, is lost.
    Gui::Scroll(button, {0, 99});
    Gui::Click(toggle + 1);
    Gui::Click(500);
    Frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(on);

    // The height of 30 is below the 20 high strip, so this drag moves nothing. The next one starts
    // at 10, inside the strip, and moves the window by its delta.
    Gui::Drag(0, {50, 30}, {5, 5});
    Frames(1);
    EXPECT_EQ(rect.x, 0);
    Gui::Drag(0, {50, 10}, {5, 7});
    Frames(1);
    EXPECT_EQ(rect.x, 5);
    EXPECT_EQ(rect.y, 7);
}

TEST_F(GuiTest, OnlyActiveAndEnabledBehavioursDrawAndOneThatThrowsLeavesTheOthersDrawing) {
    Drawer* first = Make("first", [](Drawer&) { GuiLayout::Label("first"); });
    Make("bad", [](Drawer&) {
        // The row is left open by the exception. It must be closed before the next behaviour
        // draws, or the label of last would end up inside it and not at the top level.
        GuiLayout::BeginHorizontal();
        GuiLayout::Label("half");
        throw std::runtime_error("draw failed");
    });
    Drawer* last = Make("last", [](Drawer&) { GuiLayout::Label("last"); });
    Frames(1);
    const std::vector<GuiControl>& frame = Gui::LastFrame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].text, "first");
    EXPECT_EQ(frame[1].children.at(0).text, "half");
    EXPECT_EQ(frame[2].text, "last");
    EXPECT_TRUE(Logged("draw failed"));

    // Two ways to stop drawing, by the behaviour and by its object. What remains is the unfinished
    // row of bad.
    first->SetEnabled(false);
    last->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Gui::LastFrame().size(), 1u);
    engine::Destroy(first->gameObject());
    engine::Destroy(last->gameObject());
    Frames(1);
    EXPECT_EQ(Gui::LastFrame().size(), 1u);
}

// Behaviours that, while drawing, make, destroy, disable and enable others (as a console that opens another
// window would). Each behaviour draws at most once a step, a behaviour made during a step draws from the next
// one, and one destroyed or disabled before its turn does not draw.
TEST_F(GuiTest, DrawingThatMakesAndRemovesOtherGuiBehavioursIsSafe) {
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 random(4401);
    // Destroyed behaviours keep their place here and their Ref then yields null. That keeps the
    // indexes in step with the two vectors below.
    std::vector<engine::Ref<Drawer>> all;
    std::vector<int> drawnThisStep;
    std::vector<bool> madeThisStep;
    std::function<void(Drawer&)> draw;
    auto make = [&](bool duringStep) {
        Drawer* d = engine::GameObject::Create("d" + std::to_string(all.size()))->AddComponent<Drawer>();
        // Copies the function as it is at this moment, so draw must be assigned before the first
        // call of make.
        d->draw = draw;
        all.push_back(d);
        drawnThisStep.push_back(0);
        madeThisStep.push_back(duringStep);
    };
    auto indexOf = [&](Drawer& d) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].Get() == &d)
                return i;
        }
        // The size stands for not found, and the drawing function asserts against it.
        return all.size();
    };
    draw = [&](Drawer& self) {
        const size_t me = indexOf(self);
        ASSERT_LT(me, all.size());
        EXPECT_FALSE(madeThisStep[me]) << "drawn in the step that made it";
        EXPECT_EQ(++drawnThisStep[me], 1) << "drawn twice in a step";
        // One label per call, drawn before the random action, lets the number of controls in the
        // frame be compared with the number of draws.
        GuiLayout::Label(self.name());
        const size_t other = random() % all.size();
        Drawer* target = all[other].Get();
        switch (random() % 6) {
            // The limit of 60 counts destroyed behaviours as well, because entries are not removed
            // from the list.
            case 0:
                if (all.size() < 60)
                    make(true);
                break;
            case 1:
                // A behaviour does not destroy itself while drawing, though the cases below let it
                // disable itself.
                if (target && target != &self)
                    engine::Destroy(target->gameObject());
                break;
            case 2:
                if (target && target != &self)
                    engine::DestroyImmediate(target->gameObject());
                break;
            case 3:
                if (target)
                    target->SetEnabled(false);
                break;
            case 4:
                if (target)
                    target->SetEnabled(true);
                break;
            default:
                break;
        }
    };
    for (int i = 0; i < 8; ++i)
        make(false);
    for (int step = 0; step < 200; ++step) {
        // Both records cover a single step, so they are cleared before the frame and not during
        // it.
        std::fill(drawnThisStep.begin(), drawnThisStep.end(), 0);
        std::fill(madeThisStep.begin(), madeThisStep.end(), false);
        Frames(1);
        size_t expected = 0;
        for (int count : drawnThisStep)
            expected += static_cast<size_t>(count);
        EXPECT_EQ(Gui::LastFrame().size(), expected);
        // With nobody left alive nothing would draw or make others, and the remaining steps would
        // test nothing. The new one is made between steps, so it may draw in the next.
        if (std::none_of(all.begin(), all.end(), [](const engine::Ref<Drawer>& d) { return d.Get(); }))
            make(false);
        for (auto& d : all) {
            // Enables about one in four of the living again, so that disabling does not gradually
            // silence them all.
            if (Drawer* alive = d.Get(); alive && random() % 4 == 0)
                alive->SetEnabled(true);
        }
    }
}

}  // namespace
}  // namespace engine_test
