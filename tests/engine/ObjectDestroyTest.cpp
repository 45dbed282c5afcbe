// Destroy semantics, weak handles and the object tree.
#include "platform/engine/Object.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "tests/engine/CoreFixture.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using Record = std::vector<std::string>;

// Counts its own destructor runs, to tell when memory is released.
struct Tracked : Recorder {
    // Points to a counter owned by the test, which must outlive this object; null means no
    // counting.
    int* released = nullptr;
    ~Tracked() override {
        if (released)
            ++*released;
    }
};

TEST_F(CoreTest, DestroyReadsAsDestroyedAtOnceAndReleasesAtTheEndOfTheFrame) {
    int released = 0;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    GameObject* other = GameObject::Create("O");
    AddRecorder<Tracked>(parent, &r)->released = &released;
    AddRecorder<Tracked>(child, &r)->released = &released;
    // Gets the first-frame steps over with, so that after the clear `r` holds only what the
    // destroying frame does.
    engine->Tick(0.001f);
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Tracked> childBehaviour = child->GetComponent<Tracked>();
    r.clear();

    // Takes its readings inside Update, because the state between the Destroy call and the end of
    // the frame cannot be seen once Tick has returned.
    struct Killer : engine::Behaviour {
        GameObject* target = nullptr;
        Ref<GameObject>* ref = nullptr;
        bool seenNull = false;
        int* released = nullptr;
        // Starts at -1 so that the expected 0 also proves that the destroying branch ran.
        int releasedAtDestroy = -1;
        void Update() override {
            if (!target)
                return;
            engine::Destroy(target);
            // The handle must read as null at once although the memory is still held, as the next
            // line records.
            seenNull = !*ref;
            releasedAtDestroy = *released;
            // Makes the destroy happen once; the pointer is stale after this frame.
            target = nullptr;
        }
    };
    auto* killer = other->AddComponent<Killer>();
    killer->target = parent;
    killer->ref = &parentRef;
    killer->released = &released;
    engine->Tick(0.001f);  // Killer starts this frame and destroys in its Update

    EXPECT_TRUE(killer->seenNull);
    EXPECT_EQ(killer->releasedAtDestroy, 0);
    // Both recorders are gone by the end of the tick: destroying the parent took the child with
    // it.
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childBehaviour);
    // Parent and child got their steps once each, and no frame step after the destroy.
    EXPECT_EQ(r, (Record{"P.Update", "C.Update", "P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(GameObject::RootObjects(), (std::vector<GameObject*>{other}));
    EXPECT_EQ(engine->LiveObjectCount(), 1u);
    engine::Destroy(parentRef.Get());  // null: nothing
}

TEST_F(CoreTest, DestroyedObjectsLeaveTheTreeAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    engine::Destroy(a);
    // The raw pointer may still be read here because no frame has ended since the Destroy.
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(root->transform()->Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_THROW(a->AddComponent<Recorder>(), runtime::NullReferenceException);
}

TEST_F(CoreTest, DestroyingAComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* rec = AddRecorder<QuietRecorder>(go, &r);
    Ref<QuietRecorder> ref = rec;
    engine::Destroy(rec);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<QuietRecorder>(), nullptr);
    engine::Destroy(go->transform());  // refused
    EXPECT_TRUE(Logged("transform"));
    EXPECT_FALSE(go->IsDestroyed());
    engine->Tick(0.02f);
    // The transform is what remains; the recorder was released by the tick.
    EXPECT_EQ(go->componentCount(), 1);
    // No tick came before the Destroy, so Awake and OnEnable ran while the component was being
    // added to the active object.
    EXPECT_EQ(r, (Record{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(CoreTest, ABehaviourThatNeverWokeGetsNoDestroyStep) {
    GameObject* go = GameObject::Create("A");
    // Must come before the recorder is added: on an active object it would wake at once and then
    // be owed its OnDestroy.
    go->SetActive(false);
    AddRecorder<QuietRecorder>(go, &r);
    engine::Destroy(go);
    engine->Tick(0.02f);
    EXPECT_TRUE(r.empty());
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    engine::Destroy(go, 0.1f);
    // Four frames make 0.08 s, short of 0.1. The ten frames at time scale 0 add nothing, and one
    // more frame at scale 1 reaches 0.1 and destroys the object.
    Frames(4, 0.02f);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(0);
    Frames(10, 0.02f);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1);
    Frames(1, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, DestroyImmediateReleasesAtOnceButSparesEarlierDestroys) {
    int released = 0;
    GameObject* early = GameObject::Create("E");
    AddRecorder<Tracked>(early, &r)->released = &released;
    GameObject* now = GameObject::Create("N");
    AddRecorder<Tracked>(now, &r)->released = &released;
    engine::Destroy(early);
    engine::DestroyImmediate(now);
    // Only "N" has been released: an immediate destroy must not flush the objects still waiting
    // for the end of the frame. "E" follows in the tick, which makes 2.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(early->IsDestroyed());  // still readable until the frame ends
    engine->Tick(0.02f);
    EXPECT_EQ(released, 2);
}

TEST_F(CoreTest, WeakHandleThrowsOnUseAfterDestroy) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    EXPECT_EQ(ref->name(), "A");
    engine::Destroy(go);
    engine->Tick(0.02f);
    EXPECT_TRUE(ref == nullptr);
    // The object's memory is gone by now, so the handle has to notice that by itself and throw
    // instead of following a dangling pointer.
    EXPECT_THROW(ref->name(), runtime::NullReferenceException);
    // Converting a dead handle to a base type gives an empty handle and does not throw.
    Ref<engine::Object> base = ref;
    EXPECT_FALSE(base);
}

TEST_F(CoreTest, TeardownRunsDestroyStepsOnceAndOnlyOneEngineLives) {
    AddRecorder<QuietRecorder>(GameObject::Create("A"), &r);
    // The fixture's engine is still alive, so a second one is refused.
    EXPECT_THROW(engine::Engine(engine::EngineOptions{}), runtime::InvalidOperationException);
    // Ending the engine has to run the destroy steps of objects that nobody destroyed, each once.
    engine.reset();
    EXPECT_EQ(r, (Record{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_THROW(GameObject::Create("late"), runtime::InvalidOperationException);
}

TEST_F(CoreTest, FindByNameAndPathSiblingOrderAndActiveOnlySearch) {
    GameObject* root = GameObject::Create("[UI]");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* deep = GameObject::Create("deep", b);
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("deep"), nullptr);  // direct children only
    EXPECT_EQ(GameObject::Find("[UI]/b/deep"), deep);
    EXPECT_EQ(GameObject::Find("/b"), nullptr);  // b is not a root
    // A bare name is found at any depth, whereas a path starts at a root object and
    // Transform::Find looks only among direct children.
    EXPECT_EQ(GameObject::Find("deep"), deep);

    // The order goes from a, b to b, a, and moving a to index 0 restores a, b. With two children,
    // index 2 is the first one out of range.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    EXPECT_THROW(root->transform()->GetChild(2), runtime::ArgumentOutOfRangeException);

    // Switching b off also hides deep, whose own flag was not touched.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());  // the tree itself still has it
    std::vector<GameObject*> active = GameObject::FindActiveObjects();
    EXPECT_EQ(active, (std::vector<GameObject*>{root, a}));

    root->transform()->SetParent(deep->transform());  // into its own subtree: refused
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_TRUE(Logged("own children"));
}

// Rotated coordinates carry float rounding, so each axis is compared within a tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CoreTest, PlacementIsKeptInWorldOrLocallyWhenReparenting) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent);
    child->transform()->SetLocalPosition({1, 0, 0});
    // The local point (1,0,0) is scaled to (2,0,0), turned by 90 degrees about z to (0,2,0), then
    // moved by (10,0,0) to (10,2,0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // Keeping the world placement moves the parent's scale and rotation into the child's own
    // values, hence scale 2 and angle 90 with no parent.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3f);

    // Keeping the local values changes the world placement: (10,2,0) scales to (20,4,0), turns to
    // (-4,20,0) and moves to (6,20,0).
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), {10, 2, 0});
    ExpectNear(child->transform()->position(), {6, 20, 0});

    // A world position has to be converted back through the parent; here the local position
    // becomes (0,5,0).
    child->transform()->SetPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {0, 0, 0});
}

TEST(QuaternionTest, EulerAnglesRoundTripInTheEngineOrder) {
    // Angles come back between 0 and 360, so the cases use 350 and 270 instead of negative values,
    // which would not compare equal.
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}, {350, 120, 5}};
    for (Vector3 e : cases) {
        Vector3 back = engine::Quaternion::Euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f) << e.x << "," << e.y << "," << e.z;
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    // z turns first, then x: (1,0,0) by z 90 -> (0,1,0), then by x 90 -> (0,0,1).
    ExpectNear(engine::Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(engine::Quaternion::Euler(0, 0, -90).eulerAngles().z, 270, 1e-3f);
}

}  // namespace
}  // namespace engine_test
