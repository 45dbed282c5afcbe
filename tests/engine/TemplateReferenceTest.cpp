// Reference fields of template components: bound once the whole copy exists and before its first wake, each copy
// into itself; a reference that names nothing is logged and left empty while the copy opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/TemplateBinding.h"
#include "tests/engine/CoreFixture.h"
#include "tests/engine/TempFolder.h"

namespace engine_test {
namespace {

using engine::GameObject;
using nlohmann::json;

// Its references, and what they were when it woke.
struct Panel : engine::Behaviour {
    engine::Ref<GameObject> self;
    // The field's type picks what the path yields: a Transform here, a Camera for eye, though both
    // may name the same object.
    engine::Ref<engine::Transform> knob;
    engine::Ref<engine::Camera> eye;
    std::vector<engine::Ref<engine::Camera>> eyes;
    std::shared_ptr<const engine::TemplateAsset> popup;
    std::shared_ptr<const engine::Sprite> icon;
    std::vector<std::shared_ptr<const engine::Sprite>> pictures;
    // Stays empty until Awake runs, so "none" means that the panel woke with no eye, not that it
    // never woke.
    std::string sawAtWake;
    void Awake() override { sawAtWake = eye ? eye->gameObject()->name() : "none"; }
};

// Replaces the engine that the base fixture set up with one whose assets folder holds one template
// and two sprites. The two sprites differ in width and height, so a test can tell from the width
// alone which one a field got.
class TemplateReferenceTest : public CoreTest {
protected:
    TemplateReferenceTest() {
        // The old engine is destroyed before the new one is built. Assigning over it would
        // construct the second while the first still existed.
        engine.reset();
        assets.Write("Prefab/Popup.prefab.json", R"({"name": "Popup"})");
        assets.Write("Image/icon.sprite.json", R"({"width": 10, "height": 20})");
        assets.Write("Image/other.sprite.json", R"({"width": 30, "height": 40})");
        engine::EngineOptions options;
        options.assetsDir = assets.Path();
        engine = std::make_unique<engine::Engine>(options);
        // The binder ties each key of the template's "fields" object to a member of Panel. A key
        // and its string here must match, and the method called (Ref, Refs, Template, Sprite,
        // Sprites) sets the form that the JSON value has to take.
        engine::ComponentRegistry::Register<Panel>("Panel", {}, [](Panel& p, const engine::TemplateBinding& b) {
            b.Ref("self", p.self);
            b.Ref("knob", p.knob);
            b.Ref("eye", p.eye);
            b.Refs("eyes", p.eyes);
            b.Template("popup", p.popup);
            b.Sprite("icon", p.icon);
            b.Sprites("pictures", p.pictures);
        });
    }
    // As a member it is constructed before the constructor's body, which writes the asset files
    // into it.
    TempFolder assets;
};

// Builds Root with a Panel, and below it Body with the children Knob and Spare, which carry a
// Camera each. Body has none, which the case of a missing component relies on. Paths in the fields
// start below Root, so the knob is "Body/Knob" and not "Root/Body/Knob".
json PanelTree(const json& fields) {
    // json::array is spelled out because nlohmann reads a brace list made up of pairs that start
    // with a string as an object, not as a list.
    const json knob = {{"name", "Knob"}, {"components", json::array({{{"type", "Camera"}}})}};
    const json spare = {{"name", "Spare"}, {"components", json::array({{{"type", "Camera"}}})}};
    const json body = {{"name", "Body"}, {"children", json::array({knob, spare})}};
    return {{"name", "Root"},
            {"components", json::array({{{"type", "Panel"}, {"fields", fields}}})},
            {"children", json::array({body})}};
}

// The braces decide the JSON form: {{"ref", "x"}} becomes an object with the key ref, while "eyes"
// holds two such objects and becomes a list. The empty path in "self" names the root of the copy.
TEST_F(TemplateReferenceTest, NestedReferencesResolveInsideEachCopyBeforeItWakes) {
    const auto t = engine::BuildTemplate(PanelTree({{"self", {{"ref", ""}}},
                                                    {"knob", {{"ref", "Body/Knob"}}},
                                                    {"eye", {{"ref", "Body/Knob"}}},
                                                    {"eyes", {{{"ref", "Body/Spare"}}, {{"ref", "Body/Knob"}}}},
                                                    {"popup", {{"template", "Prefab/Popup"}}},
                                                    {"icon", "Image/icon"},
                                                    {"pictures", {"Image/other", "Image/icon"}}}));
    // Two copies of one template, so that a reference bound to the template or to the other copy
    // would show.
    GameObject* first = engine::Instantiate(*t);
    GameObject* second = engine::Instantiate(*t);
    for (GameObject* copy : {first, second}) {
        auto* panel = copy->GetComponent<Panel>();
        ASSERT_NE(panel, nullptr);
        GameObject* knob = copy->transform()->Find("Body/Knob")->gameObject();
        EXPECT_EQ(panel->self.Get(), copy);
        // Both fields give the path Body/Knob, yet one holds the object's transform and the other
        // its camera.
        EXPECT_EQ(panel->knob.Get(), knob->transform());
        EXPECT_EQ(panel->eye.Get(), knob->GetComponent<engine::Camera>());
        // Awake read the name through eye, so the reference was already bound by then. Binding
        // after the wake would have left "none" here.
        EXPECT_EQ(panel->sawAtWake, "Knob");
        ASSERT_EQ(panel->eyes.size(), 2u);
        EXPECT_EQ(panel->eyes[0]->gameObject()->name(), "Spare");
        // List entries follow the order of the JSON, Spare and then Knob, and the second reaches
        // the same camera as eye.
        EXPECT_EQ(panel->eyes[1].Get(), panel->eye.Get());
        ASSERT_NE(panel->popup, nullptr);
        EXPECT_EQ(panel->popup->name(), "Popup");
        ASSERT_NE(panel->icon, nullptr);
        EXPECT_EQ(panel->icon->width(), 10);
        ASSERT_EQ(panel->pictures.size(), 2u);
        // Width 30 belongs to Image/other and 10 to Image/icon, so the first picture is the first
        // one listed.
        EXPECT_EQ(panel->pictures[0]->width(), 30);
    }
    // Each copy into itself.
    EXPECT_NE(first->GetComponent<Panel>()->eye.Get(), second->GetComponent<Panel>()->eye.Get());
}

// Runs one faulty field at a time through a fresh copy, then checks a list in which only one of
// two entries is faulty.
TEST_F(TemplateReferenceTest, AReferenceThatNamesNothingIsLoggedLeftEmptyAndTheCopyOpens) {
    struct Case {
        const char* name;
        json fields;
        const char* logged;
    };
    // Each message names the component type, the object's name in the copy, "Root(Clone)", and
    // then the reason. The third case gives a path that exists but as a bare string, so the form
    // is refused before any lookup. In the last case the braces make "eyes" a single object
    // instead of a list.
    const std::vector<Case> cases = {
        {"no object", {{"eye", {{"ref", "Body/Gone"}}}}, "[Template]Panel on Root(Clone): no object at Body/Gone"},
        {"no component of the kind",
         {{"eye", {{"ref", "Body"}}}},
         "[Template]Panel on Root(Clone): no component of the field's kind at Body"},
        {"not a reference", {{"eye", "Body/Knob"}}, "[Template]Panel on Root(Clone): eye is not a {\"ref\": path}"},
        {"no template",
         {{"popup", {{"template", "Prefab/None"}}}},
         "[Template]Panel on Root(Clone): no template at Prefab/None"},
        {"no sprite", {{"icon", "Image/none"}}, "[Template]Panel on Root(Clone): no sprite at Image/none"},
        {"a list that is not one", {{"eyes", {{"ref", "Body"}}}}, "[Template]Panel on Root(Clone): eyes is not a list"},
    };
    for (const Case& c : cases) {
        // Drops the lines of the case before, so the message found below was logged by this copy.
        engine::Debug::ClearCaptured();
        GameObject* copy = engine::Instantiate(*engine::BuildTemplate(PanelTree(c.fields)));
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        EXPECT_TRUE(copy->activeInHierarchy()) << c.name;
        auto* panel = copy->GetComponent<Panel>();
        ASSERT_NE(panel, nullptr) << c.name;
        // These checks serve all the cases. A case sets a single field, so the others are empty
        // because nothing was given, and the faulty one because its binding failed.
        EXPECT_FALSE(panel->eye) << c.name;
        EXPECT_EQ(panel->sawAtWake, "none") << c.name;
        EXPECT_EQ(panel->popup, nullptr) << c.name;
        EXPECT_EQ(panel->icon, nullptr) << c.name;
        EXPECT_TRUE(panel->eyes.empty()) << c.name;
    }
    // A list keeps the place of an entry that names nothing.
    GameObject* copy = engine::Instantiate(
        *engine::BuildTemplate(PanelTree({{"eyes", {{{"ref", "Body/Gone"}}, {{"ref", "Body/Knob"}}}}})));
    // The list asked for Body/Gone and Body/Knob. It keeps two entries, the first empty and the
    // second bound, so an index in the JSON stays valid in the field.
    const auto& eyes = copy->GetComponent<Panel>()->eyes;
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_FALSE(eyes[0]);
    EXPECT_TRUE(eyes[1]);
}

}  // namespace
}  // namespace engine_test
