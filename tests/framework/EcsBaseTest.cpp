/*
 * Checks that a system's link to its world reads null without a world and again after the world's
 * object is destroyed, and that deferred-removal items start out not destroyed.
 */
#include <gtest/gtest.h>

#include "MgrTestSupport.h"
#include "framework/ecs/BaseComponentDelay.h"
#include "framework/ecs/BaseECSWorld.h"
#include "framework/ecs/BaseEntityDelay.h"
#include "framework/ecs/BaseSystem.h"

namespace {

class LevelWorld : public BaseECSWorld {};

class EcsBaseTest : public mgr_test::EngineFixture {};

TEST_F(EcsBaseTest, ASystemKnowsItsWorldOnlyWhileTheWorldLives) {
    BaseSystem loose;
    EXPECT_EQ(loose.baseWorld.Get(), nullptr);

    auto* world = engine::GameObject::Create("World")->AddComponent<LevelWorld>();
    BaseSystem bound(world);
    EXPECT_EQ(bound.baseWorld.Get(), world);
    // The component goes with its object, and nothing tells the system; its reference must notice
    // by itself.
    engine::Destroy(world->gameObject());
    EXPECT_EQ(bound.baseWorld.Get(), nullptr);
}

TEST_F(EcsBaseTest, DeferredRemovalItemsStartAlive) {
    BaseEntityDelay entity;
    BaseComponentDelay component;
    component.baseEntity = &entity;
    EXPECT_FALSE(entity.IsDestroyed());
    EXPECT_FALSE(component.IsDestroyed());
    entity.SetIsDestroyed(true);
    EXPECT_TRUE(component.baseEntity->IsDestroyed());
}

}  // namespace
