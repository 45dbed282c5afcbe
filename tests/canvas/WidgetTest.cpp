// The widgets through the engine's touches: buttons and their silence, the toolkit's part in a tap, drags,
// sliders, toggles, input fields, scroll bounds and layout groups.
#include <string>
#include <vector>

#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/engine/EventHandlers.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/StageEngine.h"
#include "platform/toolkit/TapRouter.h"
#include "tests/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Records the pointer's positions of the drag events it hears.
class DragProbe : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override { heard.push_back("begin " + At(e)); }
    void OnDrag(engine::PointerEventData& e) override { heard.push_back("drag " + At(e)); }
    void OnEndDrag(engine::PointerEventData& e) override { heard.push_back("end " + At(e)); }
    // Coordinates are cut to whole numbers to give short strings, so paths given to the probe
    // should use whole pixels.
    static std::string At(const engine::PointerEventData& e) {
        return std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
    }
    std::vector<std::string> heard;
};

// Queues a whole gesture: a press at the first point, a move to each later one, and a release at
// the last. It runs no frame, so the caller must call Frames afterwards; until then no widget has
// heard anything.
void Drag(std::vector<Vector2> path) {
    engine::Touch touch;
    for (size_t i = 0; i < path.size(); ++i) {
        touch.position = path[i];
        touch.phase = i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
        engine::Input::InjectTouch(touch);
    }
    touch.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(touch);
}

TEST_F(CanvasTest, AButtonIsSilentWhileItCannotActAndAClickMarksTheEventUsed) {
    GameObject* go = Put(root, "button", {0, 0}, {200, 100});
    auto* button = go->AddComponent<canvas::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // The input module remembers which object took the click, which tells a tap used by the page
    // from one that hit nothing.
    EXPECT_EQ(module->lastClick(), go);

    button->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    // The group sits on the canvas object, above the button, whose own interactable flag stays
    // true. Both must allow it for a click to count.
    auto* group = root->AddComponent<canvas::CanvasGroup>();
    group->interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "a group above turns interaction off";
    group->interactable = true;
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);

    // A click on the button's label reaches the button.
    Put(go, "label", {0, 0}, {100, 40}, false)->AddComponent<canvas::Text>();
    Tap({360, 640});
    EXPECT_EQ(clicks, 3);
}

// Checks who gets a tap when a toolkit window and a canvas button lie at the same point. One of
// the two counters may rise for each tap, never both.
TEST_F(CanvasTest, AToolkitObjectAboveTakesTheTapAndWithTheStageInputOffThePageHearsIt) {
    GameObject* go = Put(root, "button", {0, 0}, {200, 100});
    int clicks = 0;
    go->AddComponent<canvas::Button>()->onClick.AddListener([&] { ++clicks; });
    toolkit::GRoot* stage = toolkit::GRoot::inst();
    auto window = std::make_shared<toolkit::GButton>();
    // The window covers the whole 720 by 1280 screen, so it lies over the button wherever the tap
    // lands.
    window->SetSize(720, 1280);
    stage->AddChild(window);
    int toolkitClicks = 0;
    window->onClick.Add([&](toolkit::EventContext&) { ++toolkitClicks; });
    Frames(1);

    // TapRouter takes points in the stage root's coordinates, so the screen point is converted
    // first. The same point serves both taps.
    const Vector2 rootPos = stage->ScreenToRoot({360, 640});
    // The returned object is the toolkit's target for the tap. The click counters are read only
    // after the next frame.
    EXPECT_EQ(toolkit::TapRouter::TapRoot(rootPos), window.get());
    Frames(1);
    EXPECT_EQ(toolkitClicks, 1);
    EXPECT_EQ(clicks, 0);

    // The stage's input component switches the toolkit off: the page gets the tap.
    auto* input = stage->stageObject()->GetComponent<toolkit::StageEngine>();
    ASSERT_NE(input, nullptr);
    input->SetEnabled(false);
    EXPECT_FALSE(toolkit::Stage::touchEnabled);
    // With the toolkit's input off there is no target to return, but the tap still goes out and
    // reaches the canvas button under the window.
    EXPECT_EQ(toolkit::TapRouter::TapRoot(rootPos), nullptr);
    Frames(1);
    EXPECT_EQ(toolkitClicks, 1);
    EXPECT_EQ(clicks, 1);
    // The flag belongs to the class, not to one stage, so it would outlast this object; the check
    // shows that enabling the component restores it.
    input->SetEnabled(true);
    EXPECT_TRUE(toolkit::Stage::touchEnabled);
}

TEST_F(CanvasTest, DragEventsCarryThePointersPositions) {
    GameObject* go = Put(root, "pad", {0, 0}, {400, 400});
    auto* probe = go->AddComponent<DragProbe>();
    Frames(1);
    // The drag begins once the pointer has moved the threshold (10 px) from the press.
    Drag({{360, 640}, {365, 640}, {372, 640}, {300, 600}});
    Frames(1);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"begin 372,640", "drag 372,640", "drag 300,600", "end 300,600"}));
    // Less than the threshold is no drag.
    probe->heard.clear();
    // The pointer moves 5 px across and 2 up, about 5.4 px in all.
    Drag({{360, 640}, {365, 642}});
    Frames(1);
    EXPECT_TRUE(probe->heard.empty());
}

TEST_F(CanvasTest, ASliderFollowsThePointerWithinItsRange) {
    GameObject* go = Put(root, "slider", {0, 0}, {400, 40});
    auto* slider = go->AddComponent<canvas::Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    // The fill has no size of its own, so it spans exactly the area between its anchors. The
    // slider can then size it by moving only the right anchor.
    GameObject* fill = Put(go, "fill", {0, 0}, {0, 0});
    auto* fillRect = canvas::RectTransform::Of(fill);
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    slider->fillRect = fillRect;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Frames(1);

    // The slider covers x 160 to 560, so x 260 is 100 of 400 pixels along, which is 25 in a range
    // of 0 to 100.
    Tap({260, 640});  // a quarter along
    EXPECT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(fillRect->anchorMax().x, 0.25f);
    // The press repeats the current value of 25 and reports nothing. x 400 gives 240 / 400, or 60,
    // and x 900 is held at 100.
    Drag({{260, 640}, {400, 640}, {900, 640}});  // past the end
    Frames(1);
    EXPECT_EQ(slider->value(), 100);
    // 250 is cut to 100, which is already the value, so no change is heard; -3 becomes 0 and is
    // heard.
    slider->SetValue(250);
    slider->SetValue(-3);
    slider->SetValue(33.5f);  // whole numbers round half to even
    EXPECT_EQ(heard, (std::vector<float>{25, 60, 100, 0, 34}));
}

TEST_F(CanvasTest, AToggleFlipsOnATapAndShowsItsMark) {
    GameObject* go = Put(root, "toggle", {0, 0}, {80, 80});
    auto* toggle = go->AddComponent<canvas::Toggle>();
    auto* mark = Put(go, "mark", {0, 0}, {40, 40})->GetComponent<canvas::Image>();
    // The mark lies in the middle of the toggle, where the taps go. Off as a target, it leaves
    // them to the toggle itself.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Frames(1);
    // A new toggle starts on, so the first tap turns it off and the first value heard is false.
    EXPECT_TRUE(mark->enabled());
    Tap({360, 640});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    toggle->SetIsOn(false);  // no change, nothing heard
    Tap({360, 640});
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CanvasTest, AnInputFieldTakesTypedTextUpToItsLimitWhileFocused) {
    GameObject* go = Put(root, "email", {0, 0}, {400, 80});
    auto* field = go->AddComponent<canvas::InputField>();
    field->characterLimit = 6;
    auto* shown = Put(go, "text", {0, 0}, {380, 60}, false)->AddComponent<canvas::Text>();
    // The text covers most of the field; turned off as a target, it lets the tap hit the field
    // itself.
    shown->raycastTarget = false;
    field->textComponent = shown;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Frames(1);

    engine::Input::InjectText("ab");
    Frames(1);
    EXPECT_TRUE(changes.empty()) << "unfocused, it takes nothing";
    Tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    // "\b" is a backspace and takes back the "b" before it.
    engine::Input::InjectText("ab\bc\xC3\xA9\xF0\x9F\x98\x80xy");
    Frames(1);
    // The limit counts UTF-16 units: the e with an accent is one, the smiley two, so "y" would be the seventh.
    const std::string accepted = "ac\xC3\xA9\xF0\x9F\x98\x80x";
    EXPECT_EQ(field->text(), accepted);
    EXPECT_EQ(shown->text(), accepted);
    // Typed text is taken one character at a time, with one event for each change. The backspace
    // counts as a change; the "y" refused by the limit does not.
    EXPECT_EQ(changes,
              (std::vector<std::string>{"a", "ab", "a", "ac", "ac\xC3\xA9", "ac\xC3\xA9\xF0\x9F\x98\x80", accepted}));
    // Return ends the editing: focus and the event system's selection are dropped, and the end
    // event carries the final text once.
    engine::Input::InjectKeyDown(engine::KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{accepted}));
    EXPECT_EQ(engine::InputEventSystem::current()->currentSelectedGameObject(), nullptr);
    // The limit also holds for text set from code, with the field unfocused: ten characters are
    // cut to the first six.
    field->SetText("0123456789");
    EXPECT_EQ(field->text(), "012345");
}

TEST_F(CanvasTest, AScrollViewKeepsItsContentWithinBounds) {
    GameObject* view = Put(root, "scroll", {0, 0}, {300, 400});
    auto* scroll = view->AddComponent<canvas::ScrollRect>();
    GameObject* content = Put(view, "content", {0, 0}, {300, 1000});
    auto* rt = canvas::RectTransform::Of(content);
    // Anchored and pivoted at the top, the content has an anchored y equal to how far its top has
    // moved above the viewport's top. With 1000 of content in a view of 400, it runs from 0 to
    // 600.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 1000});
    rt->SetAnchoredPosition({0, 0});
    scroll->content = rt;
    std::vector<Vector2> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p); });
    Frames(1);

    // Up by 250: the content follows (after the threshold, which the drag itself counts).
    Drag({{360, 640}, {360, 650}, {360, 900}});
    Frames(1);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 250));
    // Far up: no further than its bottom edge at the viewport's.
    Drag({{360, 640}, {360, 650}, {360, 1240}});
    Frames(1);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 600));
    // Far down: its top stays at the viewport's top; sideways it does not move.
    Drag({{360, 640}, {370, 630}, {600, 0}});
    Frames(1);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), Vector2(0, 0));
}

TEST_F(CanvasTest, LayoutGroupsPlaceTheActiveChildrenInTurn) {
    GameObject* column = Put(root, "column", {0, 0}, {300, 600}, false);
    auto* vertical = column->AddComponent<canvas::VerticalLayoutGroup>();
    // The values are left, right, top and bottom, as the checks below show: a starts 10 in from
    // the column's left edge at 210, and 20 below its top.
    vertical->padding = {10, 10, 20, 0};
    vertical->spacing = 5;
    // The group now sets the children's width, so their own 50 becomes 300 - 10 - 10 = 280. The
    // heights stay their own.
    vertical->childControlWidth = true;
    GameObject* a = Put(column, "a", {0, 0}, {50, 100});
    GameObject* hidden = Put(column, "hidden", {0, 0}, {50, 100});
    hidden->SetActive(false);
    GameObject* b = Put(column, "b", {0, 0}, {50, 40});
    // Relayout applies the positions at once, so the rects can be read without a frame. The row
    // further down is left to the frame instead.
    vertical->Relayout();
    const canvas::Rect ra = canvas::RectTransformUtility::ScreenRect(*canvas::RectTransform::Of(a));
    const canvas::Rect rb = canvas::RectTransformUtility::ScreenRect(*canvas::RectTransform::Of(b));
    // The column's top is at 640 + 300; a starts 20 below it, b 5 below a.
    EXPECT_NEAR(ra.x, 220, 0.01f);
    EXPECT_NEAR(ra.width, 280, 0.01f);
    EXPECT_NEAR(ra.yMax(), 920, 0.01f);
    EXPECT_NEAR(rb.yMax(), 815, 0.01f);
    // The length is 20 + 100 + 5 + 40 = 165. The inactive child adds neither its height nor a
    // second gap.
    EXPECT_FLOAT_EQ(vertical->contentLength(), 165);

    GameObject* row = Put(root, "row", {0, 0}, {600, 100}, false);
    auto* horizontal = row->AddComponent<canvas::HorizontalLayoutGroup>();
    horizontal->spacing = 10;
    GameObject* c = Put(row, "c", {0, 0}, {100, 50});
    GameObject* d = Put(row, "d", {0, 0}, {60, 50});
    Frames(1);
    // The row starts at 360 - 300 = 60, and so does c. d follows at 60 + 100 + 10 = 170, as the
    // children keep their own widths here.
    EXPECT_NEAR(canvas::RectTransformUtility::ScreenRect(*canvas::RectTransform::Of(c)).x, 60, 0.01f);
    EXPECT_NEAR(canvas::RectTransformUtility::ScreenRect(*canvas::RectTransform::Of(d)).x, 170, 0.01f);
    // The length is 100 + 10 + 60, the children and one gap; that it equals d's x is chance.
    EXPECT_FLOAT_EQ(horizontal->contentLength(), 170);
}

}  // namespace
}  // namespace canvas_test
