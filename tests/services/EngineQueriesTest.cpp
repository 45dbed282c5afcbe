/*
 * Checks the helpers that read state out of the engine: animation progress and clip lengths,
 * camera rays and sphere queries, collider centres, primitive shapes and audio track time. Scenes
 * are built from plain game objects, stepped with Frames where time matters, and compared with
 * values worked out by hand from a frame of 0.02 seconds. The animation helpers use static
 * defaults that outlive a test, so a test that changes one has to put it back. The crash helper
 * stands apart, as it ends the process it runs in.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "services/engine/AnimUtil.h"
#include "services/engine/ColliderUtil.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/PhysicsUtil.h"
#include "tests/services/ResTestSupport.h"

namespace engine_queries_test {
namespace {

using engine::Vector3;

class EngineQueriesTest : public res_test::ResTest {
protected:
    void SetUp() override {
        // Idle is listed twice, with lengths 2 and 9, so a lookup by name has to choose between
        // them, and Pose has length 0 for the case where progress cannot be divided by a length.
        // The file is written before the base setup, so it is in place by the time that setup
        // runs.
        root.Write("Anim/Hero.controller.json",
                   R"({"layers":2,"clips":[{"name":"Idle","length":2},{"name":"Run","length":0.5},)"
                   R"({"name":"Idle","length":9},{"name":"Pose","length":0}]})");
        ResTest::SetUp();
    }

    engine::Animator* MakeAnimator() {
        auto* go = engine::GameObject::Create("hero");
        auto* animator = go->AddComponent<engine::Animator>();
        // The cast gives null if the loaded asset is of another type, which would leave the
        // animator without a controller.
        animator->runtimeAnimatorController = std::dynamic_pointer_cast<const engine::RuntimeAnimatorController>(
            engine::Resources::Load("Anim/Hero", engine::AssetKind::AnimatorController));
        return animator;
    }

    // A unit cube at `position` on `layer`, with a box collider.
    static engine::GameObject* Box(Vector3 position, int32_t layer) {
        // The position is the cube's centre, so its faces lie half a unit away: a box at x = 3
        // spans 2.5 to 3.5. The collider comes with the Cube primitive.
        engine::GameObject* go = EngineUtil::CreatePrimitiveObject(engine::PrimitiveType::Cube);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
};

TEST_F(EngineQueriesTest, AnimUtilPlaysStatesAndReadsProgressClipsAndLengths) {
    engine::Animator* animator = MakeAnimator();
    EXPECT_FALSE(AnimUtil::IsPlayingAnim(animator, "Idle"));
    EXPECT_EQ(AnimUtil::GetCurAnimProgress(animator), 0);
    AnimUtil::PlayAnim(animator, "Idle");
    EXPECT_TRUE(AnimUtil::IsPlayingAnim(animator, "Idle"));
    EXPECT_FALSE(AnimUtil::IsPlayingAnim(animator, "Run"));
    Frames(1);  // the start frame also steps the animator
    Frames(25);
    // 26 frames of 0.02 s are 0.52 s, which over Idle's length of 2 is a progress of 0.26.
    EXPECT_NEAR(AnimUtil::GetCurAnimProgress(animator), 26 * 0.02f / 2, 1e-4f);
    // Progress starts anew with the new state: 50 frames are 1 s, or two rounds of the 0.5 s clip.
    AnimUtil::PlayAnim(animator, "Run");
    Frames(50);
    EXPECT_NEAR(AnimUtil::GetCurAnimProgress(animator), 2, 1e-3f);  // it goes past 1 as the clip repeats
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // Another layer plays nothing; an unknown state or layer is a warning and changes nothing.
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
    AnimUtil::PlayAnim(animator, "Jump");
    // The controller has two layers, so index 5 is out of range.
    animator->Play("Idle", 5, 0);
    EXPECT_TRUE(AnimUtil::IsPlayingAnim(animator, "Run"));
    // With 1 here IsPlayingAnim no longer finds Run, although it still plays on layer 0. The field
    // is static, so leaving it at 1 would carry over into later tests of the same process.
    AnimUtil::defaultIdx = 1;
    EXPECT_FALSE(AnimUtil::IsPlayingAnim(animator, "Run"));
    AnimUtil::defaultIdx = 0;
    // Pose is asked to start half way, but a clip of length 0 has no progress to measure, so the
    // time reads 0 rather than 0.5 or the result of a division by zero.
    animator->Play("Pose", 1, 0.5f);
    Frames(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0);

    // Idle gives 2, the first of its two entries. A name without a clip and a null animator give 0
    // instead of failing.
    const struct {
        const engine::Animator* animator;
        std::string clip;
        float length;
    } lengths[] = {{animator, "Idle", 2},
                   {animator, "Run", 0.5f},
                   {animator, "", 0},
                   {animator, "Missing", 0},
                   {nullptr, "Idle", 0}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(AnimUtil::GetClipLength(c.animator, c.clip), c.length);
    }
    // An animator without a controller answers with 0 and false, and PlayAnim starts nothing on
    // it.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<engine::Animator>();
    EXPECT_EQ(AnimUtil::GetClipLength(bare, "Idle"), 0);
    AnimUtil::PlayAnim(bare, "Idle");
    EXPECT_FALSE(AnimUtil::IsPlayingAnim(bare, "Idle"));
    // The comparison is exact, so the expected value goes through float arithmetic too. It is
    // about 30, the frame number divided by a rate of 1.
    EXPECT_EQ(AnimUtil::GetAnimTimeByAnimFrame(30, 1), 30 * 30 * 0.033333335f);
}

TEST_F(EngineQueriesTest, MalformedControllersAreLoggedAndAreNothing) {
    // Each text is valid JSON with one defect: clips as an object, a clip without a length, a
    // negative length, zero layers, and an override given as a string.
    for (const char* text : {R"({"clips":{}})", R"({"clips":[{"name":"A"}]})",
                             R"({"clips":[{"name":"A","length":-1}]})", R"({"layers":0})", R"({"override":"yes"})"}) {
        SCOPED_TRACE(text);
        root.Write("Anim/Bad.controller.json", text);
        // Without this the error count would add up from one text to the next.
        engine::Debug::ClearCaptured();
        EXPECT_EQ(engine::Resources::Load("Anim/Bad", engine::AssetKind::AnimatorController), nullptr);
        EXPECT_EQ(Errors().size(), 1u);
        // The rounds share one path, so unused assets are released before the next text is loaded
        // from it.
        engine::Resources::UnloadUnusedAssets();
    }
}

TEST_F(EngineQueriesTest, PhysicsUtilRaysFromTheCameraThroughTheMouseAndSphereQueries) {
    // On a square screen an orthographic size of 5 shows 10 units across 100 pixels, so the mouse
    // at pixel 50 gives a ray along x = 0, y = 0. It starts at z = -10, meets near at z = -0.5 and
    // behind at z = 4.5, and misses aside, which begins at x = 2.5.
    engine::Screen::SetSize(100, 100);
    auto* cameraGo = engine::GameObject::Create("cam");
    cameraGo->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    engine::GameObject* near = Box(Vector3(0, 0, 0), 8);
    engine::GameObject* behind = Box(Vector3(0, 0, 5), 9);
    engine::GameObject* aside = Box(Vector3(3, 0, 0), 8);
    engine::Input::InjectMousePosition(Vector3(50, 50, 0));  // the centre: x = 0, y = 0
    Frames(1);

    const int32_t both = (1 << 8) | (1 << 9);
    // A hit means that the object is the nearest one the mask lets through. Near hides behind
    // while both layers count, but behind is hit once the mask leaves out layer 8. No box is on
    // layer 7.
    const struct {
        int32_t mask;
        engine::GameObject* go;
        bool hit;
    } rays[] = {
        {both, near, true}, {both, behind, false}, {1 << 9, behind, true}, {1 << 7, near, false}, {both, aside, false}};
    for (const auto& c : rays) {
        SCOPED_TRACE(c.go->name() + " mask " + std::to_string(c.mask));
        EXPECT_EQ(PhysicsUtil::RaycastGameObject(camera, c.mask, c.go), c.hit);
        // Four places would hold both boxes on the ray, yet behind still does not count while near
        // is in front of it.
        std::array<engine::RaycastHit, 4> results;
        EXPECT_EQ(PhysicsUtil::RaycastGameObject_NonAlloc(results, camera, c.mask, c.go), c.hit);
    }
    // One place is enough for the nearest hit, and an array without places gives false.
    std::array<engine::RaycastHit, 1> one;
    EXPECT_TRUE(PhysicsUtil::RaycastGameObject_NonAlloc(one, camera, both, near));
    std::array<engine::RaycastHit, 0> none;
    EXPECT_FALSE(PhysicsUtil::RaycastGameObject_NonAlloc(none, camera, both, near));
    EXPECT_FALSE(PhysicsUtil::RaycastGameObject(nullptr, both, near));

    // Spheres: the aside box's face is at x = 2.5.
    EXPECT_TRUE(PhysicsUtil::Check(Vector3(1.5f, 0, 0), 1.01f, 1 << 8));
    // The nearest edge of a box is now 1 away in x and 1.5 in z, about 1.8 in all, which is beyond
    // the radius.
    EXPECT_FALSE(PhysicsUtil::Check(Vector3(1.5f, 0, -2), 1, 1 << 8));
    // The sphere sits inside behind, but that box is on layer 9, and near's closest face at z =
    // 0.5 is 4.5 away.
    EXPECT_FALSE(PhysicsUtil::Check(Vector3(0, 0, 5), 1, 1 << 8));
    std::array<engine::BoxCollider*, 2> found{};
    // A mask of -1 has its bits all set and so lets through each layer. The faces at x = 0.5 and x
    // = 2.5 are both 1 away from the centre, within the radius of 1.1.
    EXPECT_EQ(PhysicsUtil::OverlapSphere_NonAlloc(Vector3(1.5f, 0, 0), 1.1f, found, -1), 2);
    EXPECT_EQ(found[0], near->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(found[1], aside->GetComponent<engine::BoxCollider>());
    std::array<engine::BoxCollider*, 1> room{};
    // The radius covers all three boxes, but the count stops at the size of the array.
    EXPECT_EQ(PhysicsUtil::OverlapSphere_NonAlloc(Vector3(0, 0, 0), 100, room, -1), 1);
    // A disabled collider takes no part.
    near->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(PhysicsUtil::RaycastGameObject(camera, both, behind));
}

TEST_F(EngineQueriesTest, ColliderCentresPrimitivesAndAudioTrackTime) {
    auto* go = engine::GameObject::Create("box");
    go->transform()->SetPosition(Vector3(1, 2, 3));
    go->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->center = Vector3(1, 0, 0);
    // The local centre (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0)
    // and moved by the position to (1, 4, 3).
    const Vector3 centre = ColliderUtil::GetBoxColliderCenterPos(go->transform(), collider);
    EXPECT_NEAR(centre.x, 1, 1e-4f);
    EXPECT_NEAR(centre.y, 4, 1e-4f);
    EXPECT_NEAR(centre.z, 3, 1e-4f);
    EXPECT_THROW(ColliderUtil::GetBoxColliderCenterPos(go->transform(), nullptr), runtime::NullReferenceException);

    // Of the six shapes, Cube alone carries a box collider.
    const struct {
        engine::PrimitiveType type;
        const char* name;
        bool collider;
    } shapes[] = {
        {engine::PrimitiveType::Sphere, "Sphere", false},     {engine::PrimitiveType::Capsule, "Capsule", false},
        {engine::PrimitiveType::Cylinder, "Cylinder", false}, {engine::PrimitiveType::Cube, "Cube", true},
        {engine::PrimitiveType::Plane, "Plane", false},       {engine::PrimitiveType::Quad, "Quad", false}};
    for (const auto& c : shapes) {
        engine::GameObject* shape = EngineUtil::CreatePrimitiveObject(c.type);
        EXPECT_EQ(shape->name(), c.name);
        EXPECT_EQ(shape->GetComponent<engine::MeshFilter>()->meshName, c.name);
        EXPECT_NE(shape->GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(shape->GetComponent<engine::BoxCollider>() != nullptr, c.collider);
    }

    auto* source = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
    EXPECT_EQ(EngineUtil::GetAduioTrackTime(source), 0);
    EXPECT_EQ(EngineUtil::GetAduioTrackTime(nullptr), 0);
    source->clip = std::make_shared<engine::AudioClip>("song", 10.0f, 44100, 2, "");
    source->Play();
    Frames(75);
    // 75 frames of 0.02 s are 1.5 s, well inside the 10 s clip. The tolerance allows for about two
    // frames.
    EXPECT_NEAR(EngineUtil::GetAduioTrackTime(source), 1.5f, 0.05f);
}

TEST(EngineUtilDeathTest, ForceCrashEndsTheProcessByAnAbort) {
    // This style runs the test again in a newly started process instead of just forking, which
    // stays dependable when the test program has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(EngineUtil::ForceCrash(), "");
}

}  // namespace
}  // namespace engine_queries_test
