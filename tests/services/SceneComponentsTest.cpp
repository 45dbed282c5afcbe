/*
 * Exercises scene components by building small game objects, setting fields on them, ticking
 * frames and reading the results back from transforms, renderers and the captured log. The tests
 * share one fixture, whose base and support header supply the engine, the frame stepping and the
 * log access. A component is configured after AddComponent and before the step that reads its
 * fields, which is the next tick for some and the activation of the object for others. Log lines
 * gather in a shared capture, so a test that compares the whole list clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GC.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "services/components/EffectTask.h"
#include "services/components/FollowTransform.h"
#include "services/components/MPBFillColor.h"
#include "services/components/PosSortingOrder2D.h"
#include "services/components/ShakePosition.h"
#include "services/components/SpriteFullAdaptive.h"
#include "services/components/Tan30SortingOrder2D.h"
#include "services/components/ZRotateProxy.h"
#include "services/engine/GCUtil.h"
#include "services/engine/ProfilerSampler.h"
#include "services/engine/ShaderPropertyConst.h"
#include "tests/services/ResTestSupport.h"

namespace scene_components_test {
namespace {

using engine::Vector3;

// Adds two helpers to the resource test fixture: one makes sprites of a known world size, the
// other compares vectors with a tolerance.
class SceneComponentsTest : public res_test::ResTest {
protected:
    // A sprite of `w` by `h` world units (100 pixels per unit).
    static std::shared_ptr<const engine::Sprite> SpriteOf(float w, float h) {
        // The constructor takes pixels, so SpriteOf(2, 4) makes a 200 by 400 picture, which is 2
        // by 4 units at 100 pixels per unit. The cast cuts off part pixels, so sizes finer than
        // 0.01 units are lost.
        return std::make_shared<engine::Sprite>("pic", static_cast<int32_t>(w * 100), static_cast<int32_t>(h * 100),
                                                100.0f, "");
    }
    // Compares axis by axis, so a failure names the axis; the tolerance absorbs float error from
    // the rotation and scale arithmetic.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

// Two tasks sit on one object. The one with duration 0 runs within the first tick, while the timed
// one counts up over the frames and reports through isTime that it is still counting.
TEST_F(SceneComponentsTest, EffectTaskRunsAtStartWithoutDurationAndAfterItsDurationOtherwise) {
    std::vector<std::string> ran;
    auto* go = engine::GameObject::Create("fx");
    auto* instant = go->AddComponent<EffectTask>();
    // The duration is set after AddComponent, which still works because the start step reads it at
    // the first tick.
    instant->duration = 0;
    instant->taskFunc = [&](engine::GameObject* o) { ran.push_back("instant:" + o->name()); };
    // The first frame's start step runs it, before any frame step.
    auto* probe = go->AddComponent<EffectTask>();
    probe->duration = 0.1f;
    probe->taskFunc = [&](engine::GameObject*) { ran.push_back("timed"); };
    theEngine->Tick(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"instant:fx"}));
    EXPECT_TRUE(probe->isTime);
    // After this tick and three frames the timed task must still be waiting; two more frames carry
    // it past 0.1 s.
    Frames(3);
    EXPECT_EQ(ran.size(), 1u);
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"instant:fx", "timed"}));
    EXPECT_FALSE(probe->isTime);
    // The count is kept after the task ran, so an Execute runs the task in the next frame.
    probe->Execute();
    // One frame is enough here: the kept count is already past the duration, so the task does not
    // wait another 0.1 s.
    Frames(1);
    EXPECT_EQ(ran.size(), 3u);
    // A disable clears the count.
    probe->Execute();
    // Execute has just set the component counting again, so the disable has both a running flag
    // and a non-zero count to clear.
    go->SetActive(false);
    EXPECT_FALSE(probe->isTime);
    EXPECT_EQ(probe->currTime, 0);
}

// Shake without data must do nothing. With data it moves the object off its start position for the
// duration and then puts it back, and an early end through deactivation restores the same
// position.
TEST_F(SceneComponentsTest, ShakeNeedsDataIgnoresASecondShakeAndEndsAtTheStart) {
    auto* go = engine::GameObject::Create("shaken");
    go->transform()->SetLocalPosition(Vector3(1, 2, 3));
    go->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    auto* shake = go->AddComponent<ShakePosition>();
    // No shakeData is set yet, so the call returns without entering the shaking state.
    shake->Shake();
    EXPECT_FALSE(shake->isInShake);

    shake->shakeData = std::make_shared<ShakePositionData>();
    shake->duration = 0.1f;
    shake->magnitude = 2;
    shake->Shake();
    EXPECT_TRUE(shake->isInShake);
    Frames(1);
    // The direction (1, 0, 0) in the object's own axes points along world y once the object is turned by 90.
    Vector3 local = go->transform()->localPosition();
    // A turn of 90 degrees about z maps (1, 0, 0) to (0, 1, 0), so x stays at 1 and y rises above
    // 2. The test pins the direction and leaves the amount open.
    EXPECT_NEAR(local.x, 1, 1e-4f);
    EXPECT_GT(local.y, 2);
    // This call comes while the object is displaced. If it took the current position as a new
    // start, the object would end there and the check against (1, 2, 3) below would fail.
    shake->Shake();
    Frames(1);
    EXPECT_TRUE(shake->isInShake);
    Frames(6);
    EXPECT_FALSE(shake->isInShake);
    ExpectNear(go->transform()->localPosition(), Vector3(1, 2, 3));

    // Deactivated mid-shake, the object goes back to the start too.
    shake->Shake();
    Frames(2);
    // No frame runs between the deactivation and the checks, so the position must be restored
    // within SetActive itself.
    go->SetActive(false);
    EXPECT_FALSE(shake->isInShake);
    ExpectNear(go->transform()->localPosition(), Vector3(1, 2, 3));
}

// The two keys have flat tangents, which gives 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
// 0.15625, where a straight line would give 0.25. Times outside 0 to 1 hold the nearest end value,
// and a NaN time reads as 0.
TEST_F(SceneComponentsTest, TheDefaultShakeCurveRisesFlatFromZeroToOne) {
    const ShakePositionData data;
    ASSERT_EQ(data.shakeCurve.length(), 2);
    EXPECT_EQ(data.shakeCurve.Evaluate(0), 0);
    EXPECT_EQ(data.shakeCurve.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(data.shakeCurve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(data.shakeCurve.Evaluate(1.5f), 1);
    EXPECT_EQ(data.shakeCurve.Evaluate(-1), 0);
    EXPECT_EQ(data.shakeCurve.Evaluate(std::nanf("")), 0);
}

// The sprite is scaled to cover the view of the main camera and moved to the camera's x and y. The
// screen of 1080 by 1920 gives an aspect of 0.5625, on which the expected widths rest.
TEST_F(SceneComponentsTest, SpriteFullAdaptiveFillsTheMainCameraView) {
    engine::Screen::SetSize(1080, 1920);
    auto* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition(Vector3(3, 4, -10));
    // The camera starts tilted so that the later check can show that fitting resets its rotation
    // to zero.
    cameraGo->transform()->SetEulerAngles(Vector3(10, 20, 30));
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;

    auto* go = engine::GameObject::Create("bg");
    // The object is built inactive so that the fit, which runs on activation, finds the sprite
    // already set. The scale is checked right after SetActive(true), with no frame in between.
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(2, 4);
    go->AddComponent<SpriteFullAdaptive>();
    go->SetActive(true);
    // An orthographic size of 5 makes the view 10 high and 10 * 0.5625 = 5.625 wide. Divided by
    // the 2 by 4 sprite this gives 2.8125 and 2.5. The z scale is set to 0.
    ExpectNear(go->transform()->localScale(), Vector3(2.8125f, 2.5f, 0));
    ExpectNear(go->transform()->localPosition(), Vector3(3, 4, 1));
    ExpectNear(cameraGo->transform()->eulerAngles(), Vector3(0, 0, 0));
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->material()->renderQueue, 2980);

    // A perspective camera of 90 degrees: the view is 2 * distance high and the aspect's share of that wide.
    camera->orthographic = false;
    camera->fieldOfView = 90;
    auto* far = engine::GameObject::Create("far");
    far->SetActive(false);
    far->AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(1, 1);
    // The distance must be set before activation, since the fit reads it then.
    far->AddComponent<SpriteFullAdaptive>()->distance = 2;
    far->SetActive(true);
    // At 90 degrees the half height equals the distance, so the view is 2 * 2 = 4 high and 4 *
    // 0.5625 = 2.25 wide. The sprite is 1 by 1, so these are the scales.
    ExpectNear(far->transform()->localScale(), Vector3(2.25f, 4, 0));
    // The z of 2 is the distance itself as a world coordinate, not an offset from the camera at z
    // -10.
    ExpectNear(far->transform()->localPosition(), Vector3(3, 4, 2));

    // Without a main camera nothing moves.
    engine::Destroy(cameraGo);
    // The scale is reset to a value the fit would not give, so a fit that still ran would show.
    far->transform()->SetLocalScale(Vector3(1, 1, 1));
    far->GetComponent<SpriteFullAdaptive>()->DoAdaptive();
    ExpectNear(far->transform()->localScale(), Vector3(1, 1, 1));
}

// Values go into the component's own block first and reach the renderer on an apply call.
// ApplyPropertyBlock sends what SetProperty stored, while ApplyComponentPropertyBlock sends the
// color and phase fields.
TEST_F(SceneComponentsTest, MPBFillColorWritesTheBlockAndAppliesItOnRequest) {
    EXPECT_NE(MPBFillColor::FillColor, MPBFillColor::FillPhase);
    EXPECT_EQ(MPBFillColor::FillColor, engine::Shader::PropertyToID("_FillColor"));
    EXPECT_EQ(ShaderPropertyConst::SliderX, engine::Shader::PropertyToID("_SliderX"));
    EXPECT_NE(ShaderPropertyConst::Center, ShaderPropertyConst::Slider);

    auto* go = engine::GameObject::Create("block");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* fill = go->AddComponent<MPBFillColor>();
    fill->SetProperty(engine::Color::red(), 0.5f);
    // SetProperty alone must leave the renderer untouched.
    EXPECT_FALSE(renderer->HasPropertyBlock());
    fill->ApplyPropertyBlock();
    engine::MaterialPropertyBlock applied;
    renderer->GetPropertyBlock(applied);
    EXPECT_EQ(applied.GetColor(MPBFillColor::FillColor).r, 1);
    EXPECT_EQ(applied.GetFloat(MPBFillColor::FillPhase), 0.5f);

    fill->color = engine::Color::blue();
    fill->phase = 0.25f;
    fill->ApplyComponentPropertyBlock();
    renderer->GetPropertyBlock(applied);
    EXPECT_EQ(applied.GetColor(MPBFillColor::FillColor).b, 1);
    EXPECT_EQ(applied.GetFloat(MPBFillColor::FillPhase), 0.25f);

    // Without a mesh renderer the apply is logged and nothing else happens.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<MPBFillColor>();
    bare->ApplyPropertyBlock(0.1f);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[MPBFillColor]No mesh renderer on bare"}));
    engine::Destroy(go);
    // Destroying the object makes the component let go of its block at once, without a frame.
    EXPECT_EQ(fill->mpb, nullptr);
}

// Reading material() gives a renderer its own copy of the shared material, so a colour set on one
// renderer shows neither on the other nor on the shared one. The copy keeps the shader path and
// the render queue.
TEST_F(SceneComponentsTest, RenderersKeepMaterialColoursByPropertyNameOnTheirOwnCopy) {
    auto shared = std::make_shared<engine::Material>("Gold", "Shader/Gold");
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;
    a->material()->SetColor("_EmisColor", engine::Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(a->material()->GetColor("_EmisColor").g, 0.25f);
    EXPECT_EQ(a->material()->GetColor(engine::Shader::PropertyToID("_EmisColor")).r, 0.5f);
    EXPECT_FALSE(b->material()->HasColor("_EmisColor"));
    EXPECT_FALSE(shared->HasColor("_EmisColor"));
    // A colour that was never set reads with alpha 0 instead of raising an error.
    EXPECT_EQ(b->material()->GetColor("_Unset").a, 0);
    EXPECT_EQ(b->material()->shaderPath(), "Shader/Gold");
    EXPECT_EQ(b->material()->renderQueue, engine::Material::DefaultRenderQueue);
}

TEST_F(SceneComponentsTest, RotateFollowAndSortingOrderAids) {
    auto* spinner = engine::GameObject::Create("spinner");
    spinner->AddComponent<ZRotateProxy>();
    Frames(6, 0.1f);
    // Six frames of 0.1 s turn the object by -48 degrees in total, which reads back as the
    // positive angle 312.
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 360 - 48, 1e-3f);

    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition(Vector3(5, 6, 7));
    auto* follower = engine::GameObject::Create("follower")->AddComponent<FollowTransform>();
    Frames(1);
    // A follower without a target stays where it is.
    ExpectNear(follower->transform()->position(), Vector3(0, 0, 0));
    follower->target = target->transform();
    Frames(1);
    ExpectNear(follower->transform()->position(), Vector3(5, 6, 7));
    engine::Destroy(target);
    Frames(1);
    // Once the target is destroyed the follower keeps the last position it copied.
    ExpectNear(follower->transform()->position(), Vector3(5, 6, 7));

    auto* sprite = engine::GameObject::Create("sprite");
    sprite->transform()->SetLocalScale(Vector3(2, 1, 1));
    sprite->AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(3, 1);
    auto* tan = sprite->AddComponent<Tan30SortingOrder2D>();
    auto* pos = sprite->AddComponent<PosSortingOrder2D>();
    pos->m_floorHeight = 4;
    Frames(1);
    // The half sizes include the object's scale: 3 units * 2 / 2 = 3 across and 1 * 1 / 2 = 0.5
    // up.
    EXPECT_NEAR(tan->m_spriteHalfWidth, 3, 1e-5f);
    EXPECT_NEAR(tan->m_spriteHalfHeight, 0.5f, 1e-5f);
    EXPECT_NEAR(pos->m_spriteHalfWidth, 3, 1e-5f);
    EXPECT_EQ(pos->spriteRenderer.Get(), sprite->GetComponent<engine::SpriteRenderer>());
    tan->OnDrawGizmos();
    // Cleared after OnDrawGizmos, so the comparison below sees just the lines of the two calls
    // that follow.
    engine::Debug::ClearCaptured();
    pos->ClearFloorHeight();
    pos->DebugSortingOrder();
    EXPECT_EQ(pos->m_floorHeight, 0);
    EXPECT_EQ(support::CapturedLinesOf(engine::LogType::Log),
              (std::vector<std::string>{"ClearFloorHeight", "DebugSortingOrder"}));
}

// The mode is logged when it changes, so the second DisableGC adds no line. The expected first
// line needs the collector to be enabled when the test begins.
TEST_F(SceneComponentsTest, GarbageCollectorModeIsLoggedOnChangeAndProfilerSamplersAreNamed) {
    engine::Debug::ClearCaptured();
    GCUtil::LogMode();
    GCUtil::DisableGC();
    GCUtil::DisableGC();
    // Read after the disable calls, so the difference of one belongs to EnableGC, which collects
    // once when it turns the collector back on.
    const int64_t collections = engine::GC::CollectCount();
    GCUtil::EnableGC();
    EXPECT_EQ(engine::GC::CollectCount(), collections + 1);
    EXPECT_EQ(support::CapturedLinesOf(engine::LogType::Log),
              (std::vector<std::string>{"[GCUtil]GCMode: Enabled", "[GCUtil]GCModeChanged: Disabled",
                                        "[GCUtil]GCModeChanged: Enabled"}));

    EXPECT_EQ(ProfilerSampler::Get("Tick")->name(), "Tick");
    EXPECT_EQ(ProfilerSampler::Begin("Load", nullptr)->name(), "Load");
    ProfilerSampler::IsUseProfilerSampler = false;
    EXPECT_EQ(ProfilerSampler::Get("Tick"), nullptr);
    // The flag is static and outlives this test, so it is switched back on. The calls after it
    // have no expectation of their own: they must simply return, End even with a null sampler.
    ProfilerSampler::IsUseProfilerSampler = true;
    ProfilerSampler::End(nullptr);
    ProfilerSampler::BeginSample("x");
    ProfilerSampler::EndSample();
}

}  // namespace
}  // namespace scene_components_test
