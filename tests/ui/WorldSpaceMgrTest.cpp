/*
 * Checks the life of the world space root in a whole booted program, from start-up through a scene
 * switch to quitting. The single test boots the harness, hangs an object under the root through
 * WorldSpaceMgr, switches scene and quits, in that order, because each stage looks at objects left
 * by the one before. AppObjConst holds the shared reference to the root, and it must turn null
 * once the program ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "framework/app/AppObjConst.h"
#include "framework/scene/SceneMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/ProgramHarness.h"
#include "ui/world/WorldSpaceMgr.h"

namespace world_space_test {
namespace {

bool HasRoot(const support::ProgramHarness& program, const std::string& name) {
    const std::vector<std::string> roots = program.RootNames();
    return std::find(roots.begin(), roots.end(), name) != roots.end();
}

TEST(WorldSpaceMgrTest, ABootedProgramKeepsTheWorldSpaceRootAcrossASceneSwitchAndQuittingRemovesIt) {
    support::ProgramHarness program;
    program.Boot();
    program.StepSeconds(1);
    ASSERT_TRUE(HasRoot(program, "[WorldSpace]"));
    engine::GameObject* worldSpace = AppObjConst::WorldSpaceGo.Get();
    ASSERT_NE(worldSpace, nullptr);
    EXPECT_EQ(worldSpace->name(), "[WorldSpace]");
    EXPECT_TRUE(worldSpace->IsDontDestroyOnLoad());

    // An object handed in keeps its local values, now relative to the root.
    worldSpace->transform()->SetPosition(engine::Vector3(10, 0, 0));
    auto* go = engine::GameObject::Create("effect");
    go->transform()->SetLocalPosition(engine::Vector3(1, 2, 3));
    go->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
    go->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 45));
    WorldSpaceMgr::Instance()->In(go);
    EXPECT_EQ(go->transform()->parent(), worldSpace->transform());
    EXPECT_EQ(go->transform()->localPosition().x, 1);
    EXPECT_EQ(go->transform()->localScale().y, 2);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-3f);
    // The root stands at x = 10 and the object at local x = 1, so its world x is 11.
    EXPECT_NEAR(go->transform()->position().x, 11, 1e-4f);

    // No world mask exists: showing it does nothing.
    WorldSpaceMgr::Instance()->SetWorldMaskActive(true);
    EXPECT_EQ(WorldSpaceMgr::Instance()->worldMask.Get(), nullptr);

    SceneMgr::Instance().SwitchScene(SceneMgr::DefaultMainSceneIdx, std::any());
    program.StepSeconds(1);
    EXPECT_TRUE(HasRoot(program, "[WorldSpace]"));
    // The same pointer is expected, so a root destroyed and built anew under the same name would
    // not pass.
    EXPECT_EQ(AppObjConst::WorldSpaceGo.Get(), worldSpace);

    // A Ref reads null once its object is destroyed, while the raw pointer go would be left
    // dangling after Quit.
    const engine::Ref<engine::GameObject> child(go);
    program.Quit();
    EXPECT_EQ(AppObjConst::WorldSpaceGo.Get(), nullptr);
    EXPECT_EQ(child.Get(), nullptr);
}

}  // namespace
}  // namespace world_space_test
