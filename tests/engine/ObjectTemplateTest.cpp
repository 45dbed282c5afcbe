// Template objects: building a tree from its description, and copying live objects.
#include "platform/engine/ObjectTemplate.h"

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/runtime/Exceptions.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::GameObject;
using nlohmann::json;

// Reads its field and, when it wakes, looks at the rest of the copy.
struct Spinner : engine::Behaviour {
    float speed = 1;
    std::string sawAtWake;
    // Finding the Knob together with its Camera from here is possible only if the children and
    // their components exist before the first Awake. The speed is cut to a whole number to keep
    // the text simple.
    void Awake() override {
        engine::Transform* knob = transform()->Find("Knob");
        sawAtWake = "speed=" + std::to_string(static_cast<int>(speed)) +
                    " knob=" + (knob && knob->gameObject()->GetComponent<engine::Camera>() ? "camera" : "none");
    }
};

class TemplateTest : public CoreTest {
protected:
    // Runs for each test, so the type is known by name before any template is built. A description
    // without "speed" leaves the component's current value.
    TemplateTest() {
        engine::ComponentRegistry::Register<Spinner>(
            "Spinner", [](Spinner& s, const json& f) { s.speed = f.value("speed", s.speed); });
    }
};

// Mixes the special cases: vectors as an array and as an object, a component type nobody
// registered, a disabled component, and an inactive child with a child of its own.
const char* kDescription = R"({
    "name": "Wheel", "layer": 5, "tag": "Spin",
    "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": {"x": 2, "y": 2, "z": 1},
    "components": [{"type": "Spinner", "fields": {"speed": 7}}, {"type": "NoSuchThing"}],
    "children": [
        {"name": "Knob", "components": [{"type": "Camera", "enabled": false, "fields": {"orthographicSize": 6.4}}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}
    ]
})";

TEST_F(TemplateTest, InstantiateBuildsTheWholeTreeBeforeAnyWakeStep) {
    auto t = engine::BuildTemplate(json::parse(kDescription));
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* go = engine::Instantiate(*t, parent->transform());

    EXPECT_EQ(go->name(), "Wheel(Clone)");
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(go->tag(), "Spin");
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    // The parent is neither turned nor scaled, so its (100,0,0) is simply added to the local
    // (1,2,3).
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{101, 2, 3}));
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{2, 2, 1}));

    auto* spinner = go->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    // The value 7 shows that the fields were applied before the wake step as well.
    EXPECT_EQ(spinner->sawAtWake, "speed=7 knob=camera");
    // An unknown component type is logged and left out, while the rest of the tree is still built.
    EXPECT_TRUE(Logged("NoSuchThing"));

    auto* camera = go->transform()->Find("Knob")->gameObject()->GetComponent<engine::Camera>();
    EXPECT_FALSE(camera->enabled());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
    GameObject* hidden = go->transform()->Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform()->Find("Deep")->name(), "Deep");
}

TEST_F(TemplateTest, MalformedDescriptionsNameThePlace) {
    // Each description is paired with the place its error must name. Indexes count from zero, so
    // "children[1].scale" is the second child's scale.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "root"},
        {R"({"name": 3})", "name"},
        {R"({"position": [1]})", "position"},
        {R"({"rotation": [1, 2]})", "rotation"},
        {R"({"children": [{}, {"scale": "big"}]})", "children[1].scale"},
        {R"({"components": [{"fields": {}}]})", "components[0]"},
        {R"({"components": [{"type": "Camera", "fields": []}]})", "components[0].fields"},
    };
    for (auto& [text, place] : cases) {
        try {
            engine::BuildTemplate(json::parse(text));
            // Reached only if the bad description was accepted. It records a failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const runtime::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
        }
    }
}

TEST_F(TemplateTest, AnInactiveTemplateWakesAtItsFirstActivation) {
    auto t = engine::BuildTemplate(json::parse(R"({"name": "Off", "active": false,
        "components": [{"type": "Spinner"}]})"));
    GameObject* go = engine::Instantiate(*t);
    EXPECT_FALSE(go->activeSelf());
    // Still empty, so Awake has not run. After activation it reports the default speed 1 and no
    // knob, as this description has neither.
    EXPECT_EQ(go->GetComponent<Spinner>()->sawAtWake, "");
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<Spinner>()->sawAtWake, "speed=1 knob=none");
}

TEST_F(TemplateTest, InstantiatingALiveObjectCopiesRegisteredComponents) {
    // Left out of the registry on purpose: the copy must go without it and log that.
    struct Unregistered : engine::Behaviour {};
    GameObject* original = engine::Instantiate(*engine::BuildTemplate(json::parse(kDescription)));
    // Differs from the 7 in the description, so the copy's 9 shows that live values are copied.
    original->GetComponent<Spinner>()->speed = 9;
    original->AddComponent<Unregistered>();
    original->transform()->SetPosition({5, 5, 5});
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 0, 0});

    // With true the world position is kept: (5,5,5) stays although the new parent stands at
    // (1,0,0).
    GameObject* copy = engine::Instantiate(original, parent->transform(), true);
    EXPECT_EQ(copy->name(), "Wheel(Clone)(Clone)");
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{5, 5, 5}));
    EXPECT_EQ(copy->GetComponent<Spinner>()->speed, 9);
    EXPECT_EQ(copy->GetComponent<Spinner>()->sawAtWake, "speed=9 knob=camera");
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(Logged("left out"));
    EXPECT_EQ(copy->transform()->childCount(), 2);
    // The children must be new objects, not shared with the original.
    EXPECT_NE(copy->transform()->Find("Knob"), original->transform()->Find("Knob"));
}

}  // namespace
}  // namespace engine_test
