// Package files, item URLs, the object factory and the construction order.
#include <string>
#include <vector>

#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Transition.h"
#include "tests/support/LogCapture.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace toolkit_test {
namespace {

using toolkit::GObjectPtr;
using toolkit::UIObjectFactory;
using toolkit::UIPackage;

// The title is authored on the button item itself, not on its text child. The child named "title"
// receives it when the button is built, and the one named "icon" is what iconLoader finds.
const char* kCommon = R"({
  "name": "Common", "id": "cmn00001",
  "items": [
    {"id": "btn01", "name": "btn_ok", "type": "button", "width": 100, "height": 40, "title": "OK",
     "children": [{"kind": "text", "name": "title", "width": 100, "height": 40},
                  {"kind": "loader", "name": "icon", "width": 40, "height": 40}]},
    {"id": "pic01", "name": "star", "type": "picture", "width": 32, "height": 30}
  ]})";

// com_outer names one child by the id form of a URL and another by the name form, the second from
// a different package. It also holds a controller, an auto-sized loader and a transition, so
// building it once touches most of what a component can author.
const char* kWindows = R"({
  "name": "Windows", "id": "win00001",
  "items": [
    {"id": "inner1", "name": "com_inner", "type": "component", "width": 200, "height": 100,
     "children": [{"kind": "text", "name": "text_content", "text": "Hello", "width": 200, "height": 30}]},
    {"id": "outer1", "name": "com_outer", "type": "component", "width": 720, "height": 1280,
     "controllers": [{"name": "cont_state", "pages": ["on", "off"]}],
     "children": [
       {"kind": "graph", "name": "bg", "width": 720, "height": 1280, "shape": "rect", "fillColor": "#00000080"},
       {"src": "ui://win00001inner1", "name": "com_inner", "x": 10, "y": 20},
       {"src": "ui://Common/btn_ok", "name": "btn_ok", "x": 300, "y": 600, "controller": "cont_state", "pages": ["on"]},
       {"kind": "loader", "name": "gld_icon", "url": "ui://Common/star", "autoSize": true}
     ],
     "transitions": [{"name": "tra_open", "duration": 0.5, "labels": [{"name": "mid", "time": 0.25}],
                      "tracks": [{"target": "com_inner", "property": "alpha", "from": 0, "to": 1, "duration": 0.5}]}]}
  ]})";

class PackageTest : public ToolkitTest {
protected:
    void AddBoth() {
        assets.Write("UI/Common.json", kCommon);
        assets.Write("UI/Windows.json", kWindows);
        // Common goes in first because Windows uses its btn_ok and star. A child's src is looked
        // up while its package is being added, and one that names a missing item fails the whole
        // add.
        ASSERT_NE(UIPackage::AddPackage("UI/Common"), nullptr);
        ASSERT_NE(UIPackage::AddPackage("UI/Windows"), nullptr);
    }
};

TEST_F(PackageTest, BothUrlFormsNameTheSameItemWhereverAUrlIsTaken) {
    AddBoth();
    // The id form joins the package id and the item id with nothing between them: win00001 and
    // outer1. It is the form every lookup settles on, whichever form was passed in.
    EXPECT_EQ(UIPackage::GetItemURL("Windows", "com_outer"), "ui://win00001outer1");
    EXPECT_EQ(UIPackage::NormalizeURL("ui://Windows/com_outer"), "ui://win00001outer1");
    for (const std::string url : {"ui://win00001outer1", "ui://Windows/com_outer"}) {
        const auto item = UIPackage::GetItemByURL(url);
        ASSERT_NE(item, nullptr) << url;
        EXPECT_EQ(item->name, "com_outer");
        GObjectPtr made = UIPackage::CreateObjectFromURL(url);
        ASSERT_NE(made, nullptr) << url;
        EXPECT_EQ(made->resourceURL(), "ui://win00001outer1");
    }
    // A child named by id and one named by name were both built from their items.
    GObjectPtr outer = UIPackage::CreateObject("Windows", "com_outer");
    toolkit::GComponent* com = outer->asCom();
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(com->numChildren(), 4);
    EXPECT_EQ(com->GetChild("com_inner")->resourceURL(), "ui://win00001inner1");
    EXPECT_EQ(com->GetChild("com_inner")->x(), 10);
    toolkit::GButton* ok = com->GetChild("btn_ok")->asButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->title(), "OK");
    // The same text is read from the child, which shows that the button passed its title on to it.
    EXPECT_EQ(ok->GetTextField()->asTextField()->text(), "OK");
    EXPECT_NE(ok->iconLoader(), nullptr);
    EXPECT_EQ(com->GetChild("gld_icon")->width(), 32);  // auto-sized from the picture
    EXPECT_EQ(com->GetChildByPath("com_inner.text_content")->asTextField()->text(), "Hello");
    EXPECT_EQ(com->GetController("cont_state")->pageCount(), 2);
    EXPECT_EQ(com->GetTransitionAt(0)->name(), "tra_open");
    // The last pair of hex digits is the alpha: 80 is 128, so 128 / 255, about 0.502. EXPECT_EQ
    // compares the floats exactly, so the parser has to arrive at the value by the same division.
    EXPECT_EQ(com->GetChild("bg")->asGraph()->color().a, 128.0f / 255);
    // Display pages follow the controller.
    EXPECT_TRUE(ok->internalVisible());
    // The button lists only the page "on", which is the first page and therefore selected from the
    // start. Selecting another page hides it without removing it from the component.
    com->GetController("cont_state")->SetSelectedPage("off");
    EXPECT_FALSE(ok->internalVisible());
}

TEST_F(PackageTest, ChildrenShowOnPagesGivenByIndexWhenPagesHaveNoNames) {
    // Both pages have an empty name, so a name could not tell them apart. A number in a child's
    // "pages" is taken as the index of a page instead.
    assets.Write("UI/Paged.json", R"({"name": "Paged", "id": "pag00001", "items": [
      {"id": "com01", "name": "com_paged", "controllers": [{"name": "cont_layout", "pages": ["", ""]}],
       "children": [{"kind": "image", "name": "first", "controller": "cont_layout", "pages": [0]},
                    {"kind": "image", "name": "second", "controller": "cont_layout", "pages": [1]}]}]})");
    ASSERT_NE(UIPackage::AddPackage("UI/Paged"), nullptr);
    const GObjectPtr obj = UIPackage::CreateObject("Paged", "com_paged");
    toolkit::GComponent* com = obj->asCom();
    EXPECT_TRUE(com->GetChild("first")->internalVisible());
    EXPECT_FALSE(com->GetChild("second")->internalVisible());
    // Changing the page must update both children, one to hidden and one to shown. Neither is
    // touched directly.
    com->GetController("cont_layout")->SetSelectedIndex(1);
    EXPECT_FALSE(com->GetChild("first")->internalVisible());
    EXPECT_TRUE(com->GetChild("second")->internalVisible());
}

TEST_F(PackageTest, MissingPackagesAndItemsGiveNothing) {
    AddBoth();
    // Lookups that fail give a null pointer, or an empty string for a URL, and do not throw. The
    // calls cover a missing package and a missing item in both URL forms, and a string that is no
    // URL.
    EXPECT_EQ(UIPackage::CreateObject("Nowhere", "com_outer"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("Windows", "com_missing"), nullptr);
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://win00001zzzzz"), nullptr);
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://Nowhere/x"), nullptr);
    EXPECT_EQ(UIPackage::CreateObjectFromURL("not a url"), nullptr);
    EXPECT_EQ(UIPackage::GetItemURL("Windows", "com_missing"), "");
    EXPECT_EQ(UIPackage::AddPackage("UI/Absent"), nullptr);
    EXPECT_TRUE(support::CapturedContains("[UIPackage]UI/Absent: no such package file"));
    // Adding again hands back the same package; removing all forgets them.
    EXPECT_EQ(UIPackage::AddPackage("UI/Windows"), UIPackage::GetByName("Windows"));
    UIPackage::RemoveAllPackages();
    EXPECT_EQ(UIPackage::CreateObject("Windows", "com_outer"), nullptr);
}

TEST_F(PackageTest, ABadFileFailsItsAddWithAnErrorNamingFileAndItem) {
    assets.Write("UI/Common.json", kCommon);
    ASSERT_NE(UIPackage::AddPackage("UI/Common"), nullptr);
    // The error is only the start of the expected line. Whatever follows it, such as the JSON
    // parser's own words, is left open.
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // Each text breaks one rule and is otherwise valid, so the error can be tied to that rule.
    // Loops are tried in several shapes: an item inside itself by id, the same by name from within
    // a list's inline item, a group listing itself, and two groups listing each other, where the
    // first one is blamed. The page given as true fails because it is neither a string nor a
    // number.
    const std::vector<Case> cases = {
        {"not json", "{ nope", "[UIPackage]UI/Bad: "},
        {"short package id", R"({"name":"Bad","id":"abc","items":[]})", "[UIPackage]UI/Bad: the package id \"abc\""},
        {"long item id", R"({"name":"Bad","id":"bad00001","items":[{"id":"abcdefgh","name":"com_a"}]})",
         "[UIPackage]UI/Bad: item com_a: the item id \"abcdefgh\""},
        {"dangling src",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"src":"ui://Common/nothing","name":"x"}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"x\" names a missing item ui://Common/nothing"},
        {"contains itself",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"src":"ui://bad00001aaaaa","name":"me"}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"me\" contains its own item"},
        {"unknown kind",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"video","name":"v"}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"v\" has no known kind or src"},
        {"page neither name nor index",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","controllers":[{"name":"c","pages":["",""]}],"children":[{"kind":"image","name":"i","controller":"c","pages":[true]}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"i\" has a page that is neither a name nor an index"},
        {"wrong kind of value",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","width":"wide"}]})",
         "[UIPackage]UI/Bad: item com_a: \"width\" is not a number"},
        {"group naming no child",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"group","name":"g","members":["x"]}]}]})",
         "[UIPackage]UI/Bad: item com_a: group \"g\" names no child \"x\""},
        {"group listing itself",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"group","name":"g","members":["g"]}]}]})",
         "[UIPackage]UI/Bad: item com_a: group \"g\" lists itself"},
        {"child in two groups",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"image","name":"i"},{"kind":"group","name":"g1","members":["i"]},{"kind":"group","name":"g2","members":["i"]}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"i\" is in two groups"},
        {"groups holding each other",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"group","name":"g1","members":["g2"]},{"kind":"group","name":"g2","members":["g1"]}]}]})",
         "[UIPackage]UI/Bad: item com_a: group \"g1\" holds itself"},
        {"members on a child that is no group",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"image","name":"i"},{"kind":"image","name":"j","members":["i"]}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"j\" lists members but is no group"},
        {"list item of neither form",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"list","name":"l","items":[{"name":"x"}]}]}]})",
         "[UIPackage]UI/Bad: item com_a: list \"l\" has an item that is neither a src item nor inline children"},
        {"list item containing its own item",
         R"({"name":"Bad","id":"bad00001","items":[{"id":"aaaaa","name":"com_a","children":[{"kind":"list","name":"l","items":[{"name":"row","children":[{"src":"ui://Bad/com_a","name":"me"}]}]}]}]})",
         "[UIPackage]UI/Bad: item com_a: child \"me\" contains its own item"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // One file per case: loaded files are cached by path.
        const std::string file = "UI/Bad" + std::to_string(i);
        // The table writes each error for "UI/Bad", so that prefix is cut off and the real file
        // name put in its place. For i = 3, "[UIPackage]UI/Bad: item com_a" becomes
        // "[UIPackage]UI/Bad3: item com_a".
        const std::string error = "[UIPackage]" + file + c.error.substr(std::string("[UIPackage]UI/Bad").size());
        // Lines captured from earlier cases would spoil the count of exactly one error below.
        engine::Debug::ClearCaptured();
        assets.Write(file + ".json", c.text);
        EXPECT_EQ(UIPackage::AddPackage(file), nullptr) << c.name;
        const auto errors = support::ErrorLines();
        // This one has to stop the test, since errors[0] is read on the next line and may not
        // exist.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // line starts with the expected text.
        EXPECT_EQ(errors[0].rfind(error, 0), 0u) << c.name << ": " << errors[0];
        // A failed add must leave nothing registered. The cases reuse the same package name and
        // mostly the same id, so a half-added package would disturb the ones after it.
        EXPECT_EQ(UIPackage::GetByName("Bad"), nullptr) << c.name;
    }
    // The good package stands.
    EXPECT_NE(UIPackage::CreateObject("Common", "btn_ok"), nullptr);
}

// Records the order construction hooks ran in, and what each saw of its children.
std::vector<std::string> g_constructed;

// Notes in its hook whether its text child was there already. The flag starts false, so a hook
// that never ran fails the test just like one that ran too early.
class InnerView : public toolkit::GComponent {
public:
    void OnConstruct() override {
        g_constructed.push_back("inner");
        hasText = GetChild("text_content") != nullptr;
    }
    bool hasText = false;
};

// Checks from inside its own hook that nested items are finished first. Looking again after
// CreateObject returned would not show the order.
class OuterView : public toolkit::GComponent {
public:
    void OnConstruct() override {
        g_constructed.push_back("outer");
        // The cast gives null unless the child was made by the registered factory, so this covers
        // both the child's presence and its class.
        innerWasBuilt = dynamic_cast<InnerView*>(GetChild("com_inner")) != nullptr;
        transitionsReady = numTransitions() == 1;
    }
    bool innerWasBuilt = false;
    bool transitionsReady = false;
};

// Adds nothing to GButton; the type alone lets a dynamic_cast tell which factory made the object.
class MyButton : public toolkit::GButton {};

TEST_F(PackageTest, RegisteredClassesAreBuiltNestedOrNotAndNestedHooksRunFirst) {
    AddBoth();
    // The record is global and outlives a single test, so entries from an earlier build have to go
    // before the order is compared.
    g_constructed.clear();
    // One class is registered under the id form of its URL and the next under the name form. Both
    // must be found, although com_outer refers to com_inner by id only.
    UIObjectFactory::SetPackageItemExtension("ui://win00001outer1", [] { return std::make_shared<OuterView>(); });
    UIObjectFactory::SetPackageItemExtension("ui://Windows/com_inner", [] { return std::make_shared<InnerView>(); });
    UIObjectFactory::SetButtonExtension([] { return std::make_shared<MyButton>(); });
    GObjectPtr made = UIPackage::CreateObject("Windows", "com_outer");
    auto* outer = dynamic_cast<OuterView*>(made.get());
    ASSERT_NE(outer, nullptr);
    // The hooks run from the inside out: com_inner is complete before com_outer's hook starts. A
    // hook may therefore use its children, but not rely on its parent having been constructed.
    EXPECT_EQ(g_constructed, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_TRUE(outer->innerWasBuilt);
    EXPECT_TRUE(outer->transitionsReady);
    auto* inner = dynamic_cast<InnerView*>(outer->GetChild("com_inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->hasText);
    // This button comes from the Common package and has no class registered for its own URL, so
    // the general button extension supplies it.
    EXPECT_NE(dynamic_cast<MyButton*>(outer->GetChild("btn_ok")), nullptr);
    // Top level too; other items keep their authored kind.
    EXPECT_NE(dynamic_cast<InnerView*>(UIPackage::CreateObject("Windows", "com_inner").get()), nullptr);
    // The object lives only to the end of this statement, which is long enough because the check
    // is part of the same expression.
    EXPECT_NE(UIPackage::CreateObject("Common", "star")->asImage(), nullptr);
}

TEST_F(PackageTest, TheStringsSourceReplacesAuthoredTexts) {
    AddBoth();
    // A string's name is built from the package id, the item id, a dash and the child's name:
    // win00001inner1-text_content. A text is found by ids, so renaming the item does not break its
    // translation, but renaming the child does.
    UIPackage::SetStringsSource(
        R"(<?xml version="1.0"?><resources><string name="win00001inner1-text_content">Hola &amp; adi&#243;s</string>)"
        R"(<string name="cmn00001btn01-title">Vale</string></resources>)");
    GObjectPtr inner = UIPackage::CreateObject("Windows", "com_inner");
    // The named entity &amp; is decoded, while the numeric reference &#243; comes through as
    // written.
    EXPECT_EQ(inner->asCom()->GetChild("text_content")->asTextField()->text(), "Hola & adi&#243;s");
    UIPackage::ClearStringsSource();
    // The object is built anew, because the source is applied when texts are constructed. With the
    // source cleared, the authored "Hello" is back.
    EXPECT_EQ(UIPackage::CreateObject("Windows", "com_inner")->asCom()->GetChild("text_content")->asTextField()->text(),
              "Hello");
}

}  // namespace
}  // namespace toolkit_test
