// What the object kinds hold: texts with template variables, inputs, combo boxes, lists and their pool, windows.
#include <string>
#include <vector>

#include "platform/toolkit/GKinds.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace toolkit_test {
namespace {

// Variables are off until templateVars is set, and then each closed brace pair is replaced:
// {coin=0} falls back to 0, while {time} has no default and becomes nothing, which leaves two
// spaces side by side. {open has no closing brace and stays as written. Only displayText changes;
// text() keeps the template, so later values can still be put in.
TEST_F(ToolkitTest, TemplateVariablesShowTheirValuesOrDefaults) {
    toolkit::GTextField text;
    text.SetText("Win {coin=0} coins in {time} {open");
    EXPECT_EQ(text.displayText(), "Win {coin=0} coins in {time} {open");
    text.templateVars = true;
    EXPECT_EQ(text.displayText(), "Win 0 coins in  {open");
    text.SetVar("coin", "50").SetVar("time", "3s");
    EXPECT_EQ(text.displayText(), "Win 50 coins in 3s {open");
    EXPECT_EQ(text.text(), "Win {coin=0} coins in {time} {open");
}

TEST_F(ToolkitTest, InputsAndComboBoxesReportChangesOnly) {
    toolkit::GTextInput input;
    input.maxLength = 5;
    std::vector<std::string> typed;
    input.onChanged.Add([&](toolkit::EventContext&) { typed.push_back(input.text()); });
    input.SetText("abc");
    input.SetText("abc");
    // The text is cut to maxLength before it is stored and reported, so the listener reads "abcde"
    // and not the eight characters passed in.
    input.SetText("abcdefgh");
    EXPECT_EQ(typed, (std::vector<std::string>{"abc", "abcde"}));

    toolkit::GComboBox combo;
    combo.items = {"US", "UK"};
    std::vector<int32_t> changes;
    combo.onChanged.Add([&](toolkit::EventContext& e) { changes.push_back(std::any_cast<int32_t>(e.data)); });
    EXPECT_EQ(combo.selectedIndex(), -1);
    EXPECT_EQ(combo.text(), "");
    combo.SetSelectedIndex(1);
    combo.SetSelectedIndex(1);
    // Index 7 is beyond the two items and counts as no selection. It is reported as -1 because the
    // selection did change from 1, whereas the repeated 1 before it is silent.
    combo.SetSelectedIndex(7);
    EXPECT_EQ(changes, (std::vector<int32_t>{1, -1}));
}

TEST_F(ToolkitTest, AListRendersItsItemsAndReusesThemFromItsPool) {
    ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(
                  R"({"name":"L","id":"list0001","items":[{"id":"row01","name":"com_row","width":300,"height":40}]})",
                  "UI/L"),
              nullptr);
    auto list = std::make_shared<toolkit::GList>();
    list->defaultItem = "ui://L/com_row";
    list->lineGap = 10;
    std::vector<int32_t> rendered;
    list->itemRenderer = [&](int32_t i, toolkit::GObject* item) {
        rendered.push_back(i);
        item->SetName("row" + std::to_string(i));
    };
    list->SetNumItems(3);
    EXPECT_EQ(rendered, (std::vector<int32_t>{0, 1, 2}));
    // Two rows of 40 and two gaps of 10 lie above the third row: 2 * (40 + 10) = 100. Its own
    // height makes the content 140.
    EXPECT_EQ(list->GetChildAt(2)->y(), 100);
    EXPECT_EQ(list->contentSize(), engine::Vector2(300, 140));
    // A shared pointer keeps the first item alive past the list's Dispose, so that isDisposed can
    // still be asked at the end.
    const toolkit::GObjectPtr first = list->SharedChild(list->GetChildAt(0));
    list->SetNumItems(1);
    EXPECT_EQ(list->poolCount(), 2u);
    // The one item left plus two from the pool make three, so the pool ends empty and nothing new
    // has to be built.
    list->SetNumItems(3);
    EXPECT_EQ(list->poolCount(), 0u);
    EXPECT_EQ(list->GetChildAt(0), first.get());
    list->Dispose();
    EXPECT_TRUE(first->isDisposed());
}

TEST_F(ToolkitTest, AWindowShowsOnTheRootInItsSortingOrder) {
    toolkit::GRoot* root = toolkit::GRoot::inst();
    auto top = std::make_shared<toolkit::Window>();
    top->SetName("Top");
    top->SetSortingOrder(10);
    auto normal = std::make_shared<toolkit::Window>();
    normal->SetName("Normal");
    auto pane = std::make_shared<toolkit::GComponent>();
    pane->SetSize(300, 200);
    normal->SetContentPane(pane);
    // The window with sorting order 10 is shown first. The second one, shown later with the
    // default order, must still slip in below it at index 0.
    top->Show();
    normal->Show();
    EXPECT_EQ(root->GetChildAt(0), normal.get());
    EXPECT_EQ(root->GetChildAt(1), top.get());
    // The window's size was not set; it takes that of its content pane.
    EXPECT_EQ(normal->size(), engine::Vector2(300, 200));
    EXPECT_TRUE(normal->isShowing());
    // Hiding takes the window off the root without disposing it, so its content outlives the hide.
    normal->Hide();
    EXPECT_FALSE(normal->isShowing());
    EXPECT_FALSE(normal->isDisposed());
}

}  // namespace
}  // namespace toolkit_test
