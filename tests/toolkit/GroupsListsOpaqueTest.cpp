// What packages author beyond plain children: items that let taps through, groups that hold their siblings and
// lists that carry their own items.
#include <any>
#include <string>
#include <vector>

#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/TapRouter.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace toolkit_test {
namespace {

using toolkit::GObject;
using toolkit::GObjectPtr;
using toolkit::TapRouter;
using toolkit::UIPackage;

// Five items serve the three tests below. com_holder places com_panel twice and overrides "opaque"
// on the second child only, so one item is seen with both settings. In com_bar, groupAll lists
// another group by name, which nests them. list_menu mixes the two item forms: a src item, with or
// without overrides of its own, and an inline component with children.
const char* kAuthored = R"({
  "name": "Authored", "id": "aut00001",
  "items": [
    {"id": "btn01", "name": "btn_row", "type": "button", "width": 200, "height": 40,
     "children": [{"kind": "text", "name": "title", "width": 200, "height": 40}]},
    {"id": "pnl01", "name": "com_panel", "type": "component", "width": 300, "height": 300, "opaque": false,
     "children": [{"src": "ui://Authored/btn_row", "name": "btn_inside"}]},
    {"id": "pnl02", "name": "com_holder", "type": "component", "width": 720, "height": 1280,
     "children": [{"src": "ui://Authored/com_panel", "name": "com_seeThrough"},
                  {"src": "ui://Authored/com_panel", "name": "com_solid", "x": 400, "opaque": true}]},
    {"id": "bar01", "name": "com_bar", "type": "component", "width": 720, "height": 200, "opaque": false,
     "children": [{"src": "ui://Authored/btn_row", "name": "btn_a", "x": 10, "y": 10},
                  {"src": "ui://Authored/btn_row", "name": "btn_b", "x": 220, "y": 10},
                  {"kind": "text", "name": "text_c", "x": 430, "y": 10, "width": 100, "height": 40},
                  {"kind": "group", "name": "groupButtons", "x": 10, "y": 10, "members": ["btn_a", "btn_b"]},
                  {"kind": "group", "name": "groupAll", "members": ["groupButtons", "text_c"]}]},
    {"id": "lst01", "name": "com_lists", "type": "component", "width": 720, "height": 1280, "opaque": false,
     "children": [{"kind": "list", "name": "list_menu", "width": 400, "height": 600, "lineGap": 10,
                   "defaultItem": "ui://Authored/btn_row",
                   "items": [{"src": "ui://Authored/btn_row", "name": "btn_first", "title": "First"},
                             {"name": "com_inline", "width": 400, "height": 60,
                              "children": [{"kind": "text", "name": "text_label", "text": "Inline",
                                            "width": 300, "height": 40}]},
                             {"src": "ui://Authored/btn_row", "title": "Third", "height": 50}]}]}
  ]})";

class AuthoredTest : public ToolkitTest {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a package
    // that did not load.
    void SetUp() override { ASSERT_NE(UIPackage::AddPackageFromJson(kAuthored, "UI/Authored"), nullptr); }
    // Builds an item onto the root, as a window's component would lie there.
    toolkit::GComponent* Show(const std::string& item) {
        // The local pointer ends with this function. The returned raw pointer stays usable because
        // the root holds the object from AddChild on.
        GObjectPtr made = UIPackage::CreateObject("Authored", item);
        toolkit::GRoot::inst()->AddChild(made);
        return made->asCom();
    }
    // Half the size is a point in the object's own space. LocalToRoot then adds where it lies now,
    // so the helper still aims right after a move: btn_a at (10, 10) with size 200x40 is tapped at
    // (110, 30).
    static GObject* HitAtCentreOf(const GObject* o) {
        return TapRouter::HitTest(o->LocalToRoot({o->width() / 2, o->height() / 2}));
    }
};

TEST_F(AuthoredTest, AnItemAuthoredNotOpaqueLetsTapsOnItsEmptyAreaThroughButItsChildrenTakeTheirs) {
    auto under = std::make_shared<toolkit::GButton>();
    under->SetSize(720, 1280);
    toolkit::GRoot::inst()->AddChild(under);
    toolkit::GComponent* holder = Show("com_holder");
    // The holder covers the whole root, above the button that waits for the tap. Left opaque, it
    // could take the tap that com_seeThrough lets through, and the case would say nothing about
    // the panel.
    holder->SetOpaque(false);
    struct Case {
        const char* panel;
        bool letsThrough;
    };
    for (const Case c : {Case{"com_seeThrough", true}, Case{"com_solid", false}}) {
        toolkit::GComponent* panel = holder->GetChild(c.panel)->asCom();
        // btn_inside covers only y 0 to 40 of the 300x300 panel, so (150, 200) is an empty spot in
        // it. For com_solid, placed at x 400, the same local point is (550, 200) on the root.
        EXPECT_EQ(TapRouter::HitTest(panel->LocalToRoot({150, 200})), c.letsThrough ? under.get() : panel) << c.panel;
        EXPECT_EQ(HitAtCentreOf(panel->GetChild("btn_inside")), panel->GetChild("btn_inside")) << c.panel;
    }
    // Built on its own, the item is as authored.
    EXPECT_FALSE(UIPackage::CreateObject("Authored", "com_panel")->opaque());
}

TEST_F(AuthoredTest, AGroupHidesMovesAndFadesTheChildrenItHolds) {
    toolkit::GComponent* bar = Show("com_bar");
    auto* a = bar->GetChild("btn_a");
    auto* b = bar->GetChild("btn_b");
    auto* c = bar->GetChild("text_c");
    toolkit::GGroup* buttons = bar->GetChild("groupButtons")->asGroup();
    toolkit::GGroup* all = bar->GetChild("groupAll")->asGroup();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(buttons->members(), (std::vector<GObject*>{a, b}));
    // The members come in the order of the component's children, not in the authored order, which
    // names groupButtons first. Only direct members are listed: the two buttons belong to
    // groupButtons and are missing here.
    EXPECT_EQ(all->members(), (std::vector<GObject*>{c, buttons}));
    EXPECT_EQ(buttons->group(), all);

    // Hiding a group hides its members, through nested groups too, and they take no taps then.
    buttons->SetVisible(false);
    EXPECT_FALSE(a->internalVisible());
    // The member's own flag is left alone and only internalVisible takes the groups into account.
    // That is why showing the group again brings back each member as it was.
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(c->internalVisible());
    // The bar is authored not opaque and nothing else lies on the root, so a hidden button leaves
    // no taker at its spot.
    EXPECT_EQ(HitAtCentreOf(a), nullptr);
    buttons->SetVisible(true);
    all->SetVisible(false);
    EXPECT_FALSE(b->internalVisible());
    EXPECT_FALSE(c->internalVisible());
    all->SetVisible(true);
    EXPECT_EQ(HitAtCentreOf(a), a);

    // Moving moves every member by as much; the alpha becomes theirs.
    all->SetXY(all->x() + 5, all->y() + 7);
    EXPECT_EQ(a->xy(), engine::Vector2(15, 17));
    EXPECT_EQ(b->xy(), engine::Vector2(225, 17));
    EXPECT_EQ(c->xy(), engine::Vector2(435, 17));
    // groupButtons began at y 10 and was carried to 17 by the outer group, so this is a shift of
    // -17 and btn_a lands on 0. Had the nested group not kept its own position up to date, the
    // shift would be -10 and btn_a would stop at 7. text_c is outside this group and stays.
    buttons->SetY(0);
    EXPECT_EQ(a->xy(), engine::Vector2(15, 0));
    EXPECT_EQ(c->xy(), engine::Vector2(435, 17));
    all->SetAlpha(0.5f);
    // btn_a gets the value by way of groupButtons, so alpha passes through nested groups just as
    // hiding does.
    EXPECT_FLOAT_EQ(a->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(c->alpha(), 0.5f);

    // A member taken out of the component is out of the group's reach; a group that would hold itself is refused.
    const GObjectPtr taken = bar->RemoveChild(a);
    toolkit::GRoot::inst()->AddChild(taken);
    buttons->SetVisible(false);
    buttons->SetX(100);
    EXPECT_TRUE(a->internalVisible());
    EXPECT_EQ(a->x(), 15);
    EXPECT_EQ(buttons->members(), (std::vector<GObject*>{b}));
    // groupButtons is already in groupAll, so this would close a loop in which a walk through the
    // groups never ends. The call leaves the group unset instead of failing loudly.
    all->SetGroup(buttons);
    EXPECT_EQ(all->group(), nullptr);
    buttons->SetGroup(nullptr);
    // Leaving a group takes just that one object out: text_c remains, while btn_b stays with
    // groupButtons.
    EXPECT_EQ(all->members(), (std::vector<GObject*>{c}));
}

TEST_F(AuthoredTest, AListKeepsItsAuthoredItemsByIndexUntilItsNumberChanges) {
    toolkit::GComponent* com = Show("com_lists");
    toolkit::GList* list = com->GetChild("list_menu")->asList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->numItems(), 3);
    toolkit::GButton* first = list->GetChildAt(0)->asButton();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "btn_first");
    EXPECT_EQ(first->title(), "First");
    GObject* inlineItem = list->GetChildAt(1);
    ASSERT_NE(inlineItem->asCom(), nullptr);
    EXPECT_EQ(inlineItem->name(), "com_inline");
    EXPECT_EQ(inlineItem->asCom()->GetChild("text_label")->asTextField()->text(), "Inline");
    EXPECT_EQ(list->GetChildAt(2)->asButton()->title(), "Third");
    // Laid out from the top with the gap, as rendered items are.
    EXPECT_EQ(inlineItem->y(), 50);
    EXPECT_EQ(list->GetChildAt(2)->y(), 120);
    EXPECT_EQ(list->contentSize(), engine::Vector2(400, 170));

    // A tap on an authored item is the list's item click.
    std::vector<GObject*> clicked;
    // The event carries the item as a GObject*. any_cast needs exactly that type and throws for
    // another, even for a pointer to a derived class.
    list->onClickItem.Add([&](toolkit::EventContext& e) { clicked.push_back(std::any_cast<GObject*>(e.data)); });
    EXPECT_EQ(TapRouter::TapObject(list->GetChildAt(2)), list->GetChildAt(2));
    EXPECT_EQ(clicked, (std::vector<GObject*>{list->GetChildAt(2)}));
    EXPECT_EQ(list->selectedIndex, 2);

    // Changing the number keeps the first items and grows from the default item.
    list->SetNumItems(4);
    EXPECT_EQ(list->GetChildAt(0), first);
    EXPECT_EQ(list->GetChildAt(1), inlineItem);
    // The URL comes back in its id form, package id aut00001 followed by item id btn01, although
    // defaultItem was authored by name.
    EXPECT_EQ(list->GetChildAt(3)->resourceURL(), "ui://aut00001btn01");
    list->SetNumItems(1);
    EXPECT_EQ(list->GetChildAt(0), first);
    // Going from four items to one sends indices 1 to 3 to the pool. The inline item is among
    // them, though it was not built from the default item.
    EXPECT_EQ(list->poolCount(), 3u);
}

}  // namespace
}  // namespace toolkit_test
