// The behaviour life cycle: wake inside add, start before the first frame step, frame order, activation.
#include <stdexcept>

#include "platform/engine/Time.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::GameObject;
using Record = std::vector<std::string>;

// Nothing but the add runs before the first check, so both entries must come from inside
// AddRecorder. It hands over the record before the wake step; otherwise the Awake entry would be
// lost.
TEST_F(CoreTest, WakeAndEnableRunInsideAddStartBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    AddRecorder<>(go, &r);
    EXPECT_EQ(r, (Record{"A.Awake", "A.OnEnable"}));

    r.clear();
    engine->Tick(0.01f);  // below one fixed step
    EXPECT_EQ(r, (Record{"A.Start", "A.Update", "A.LateUpdate"}));

    r.clear();
    engine->Tick(0.01f);  // the fixed step falls due now
    EXPECT_EQ(r, (Record{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreTest, FrameStepsFollowCreationOrderAndNewBehavioursBeginNextFrame) {
    // Its first Update creates an object in the middle of the frame, which is the case under test.
    // The spawned flag limits that to one object, so the second frame's record stays predictable.
    struct Spawner : Recorder {
        Record* record = nullptr;
        bool spawned = false;
        void Update() override {
            Recorder::Update();
            if (!spawned) {
                spawned = true;
                AddRecorder<>(GameObject::Create("C"), record);
            }
        }
    };
    // A and D are quiet, so their Start entries alone show their place in the order and B's frame
    // steps stay easy to read.
    AddRecorder<QuietRecorder>(GameObject::Create("A"), &r);
    auto* spawner = AddRecorder<Spawner>(GameObject::Create("B"), &r);
    // This field is separate from the log pointer that AddRecorder sets, and it must be filled
    // before the first Tick because Update passes it on to C.
    spawner->record = &r;
    AddRecorder<QuietRecorder>(GameObject::Create("D"), &r);
    r.clear();

    engine->Tick(0.001f);
    // C woke inside the add, but gets no frame step before the next frame.
    EXPECT_EQ(r, (Record{"A.Start", "B.Start", "D.Start", "B.Update", "C.Awake", "C.OnEnable", "B.LateUpdate"}));

    r.clear();
    engine->Tick(0.001f);
    EXPECT_EQ(r, (Record{"C.Start", "B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(CoreTest, InactiveObjectsWakeAtFirstActivationAndDeactivationDisables) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // The child is active itself, but its parent is not, so even Awake is held back and a frame
    // does not change that.
    AddRecorder<QuietRecorder>(child, &r);
    EXPECT_TRUE(r.empty());
    engine->Tick(0.02f);
    EXPECT_TRUE(r.empty());

    parent->SetActive(true);
    EXPECT_EQ(r, (Record{"C.Awake", "C.OnEnable"}));
    // A second round off and on repeats OnDisable and OnEnable but not Awake, which runs once per
    // behaviour.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(r, (Record{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));

    // Moving under an inactive parent deactivates as well.
    GameObject* hidden = GameObject::Create("H");
    hidden->SetActive(false);
    // H carries no recorder, and the clear drops the earlier entries, so what follows comes from
    // the move alone.
    r.clear();
    child->transform()->SetParent(hidden->transform());
    EXPECT_EQ(r, (Record{"C.OnDisable"}));
}

TEST_F(CoreTest, DisabledBehaviourWaitsForItsStartUntilEnabled) {
    auto* b = AddRecorder<>(GameObject::Create("A"), &r);
    b->SetEnabled(false);
    // Drops the entries of the add and of the disabling, leaving only what the two frames would
    // write.
    r.clear();
    Frames(2, 0.001f);
    EXPECT_EQ(r, (Record{}));
    EXPECT_FALSE(b->isActiveAndEnabled());

    b->SetEnabled(true);
    // Start was held over through two frames without being lost, and it still comes before the
    // first Update.
    engine->Tick(0.001f);
    EXPECT_EQ(r, (Record{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreTest, AnExceptionInAFrameStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Recorder {
        // Throws without noting the step, so T.Update is missing from the record. T.LateUpdate
        // still appears: the exception costs that one step, not the rest of the behaviour's frame.
        void Update() override { throw std::runtime_error("boom"); }
    };
    AddRecorder<Thrower>(GameObject::Create("T"), &r);
    AddRecorder<>(GameObject::Create("A"), &r);
    r.clear();
    engine->Tick(0.001f);
    EXPECT_EQ(r, (Record{"T.Start", "A.Start", "A.Update", "T.LateUpdate", "A.LateUpdate"}));
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(CoreTest, AnExceptionInTheWakeStepReachesTheCallerOfAdd) {
    struct Failing : engine::Behaviour {
        void Awake() override { throw std::logic_error("cannot wake"); }
    };
    GameObject* go = GameObject::Create("F");
    EXPECT_THROW(go->AddComponent<Failing>(), std::logic_error);
    // The component stays attached although its add threw. The Tick after this checks that a frame
    // can still run with such a component present.
    EXPECT_NE(go->GetComponent<Failing>(), nullptr);
    engine->Tick(0.02f);
}

TEST_F(CoreTest, FixedStepsCatchUpWithGameTime) {
    struct Counter : engine::Behaviour {
        int fixed = 0;
        void FixedUpdate() override { fixed++; }
    };
    auto* c = GameObject::Create("A")->AddComponent<Counter>();
    engine->Tick(0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(c->fixed, 2);
    engine->Tick(0.01f);  // 0.06 reached
    EXPECT_EQ(c->fixed, 3);
    // With game time stopped, half a second of real time adds nothing. At normal scale it would
    // bring 25 more steps of 0.02.
    engine::Time::SetTimeScale(0);
    engine->Tick(0.5f);
    EXPECT_EQ(c->fixed, 3);
    // Three steps of 0.02 have run, so fixed time stands at 0.06.
    EXPECT_FLOAT_EQ(engine::Time::FixedTime(), 0.06f);
}

TEST_F(CoreTest, GetOrAddAndTypedLookups) {
    struct Base : engine::Behaviour {};
    struct Derived : Base {};
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* d = child->AddComponent<Derived>();
    // Lookups match by base type too, so asking for Base finds the Derived instance.
    EXPECT_EQ(child->GetComponent<Base>(), d);
    EXPECT_EQ(child->GetOrAddComponent<Derived>(), d);
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // The upward search begins at the component's own object, so it returns the child's transform
    // and not the root's.
    EXPECT_EQ(d->GetComponentInParent<engine::Transform>(), child->transform());
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    // Passing true includes inactive objects, which the plain search skips.
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 2u);
}

}  // namespace
}  // namespace engine_test
