/*
 * Covers three ways of sharing one instance: a plain object, a component that creates its own game
 * object on first use, and a component that somebody has to place. The component kind is hung
 * below the engine singleton object, directly or under a named root, and stops being handed out
 * once the application quits. Because each type carries its own static state, the tests use
 * separate small types for separate behaviours.
 */
#include <gtest/gtest.h>

#include <string>

#include "MgrTestSupport.h"
#include "framework/app/AppObjConst.h"
#include "framework/mgr/Singleton.h"
#include "framework/mgr/SingletonMono.h"
#include "framework/mgr/SingletonMonoSimple.h"
#include "platform/engine/Application.h"

namespace {

struct Registry : Singleton<Registry> {
    int value = 0;
};

// Counts the New calls, which shows that repeated Instance calls do not initialise the component
// again.
struct PlainSingleton : SingletonMono<PlainSingleton> {
    void New() override { ++newCalls; }
    int newCalls = 0;
};

struct DispatcherSingleton : SingletonMono<DispatcherSingleton> {
    std::string ParentRootName() const override { return "[Dispatcher]"; }
};
struct LoaderSingleton : SingletonMono<LoaderSingleton> {
    std::string ParentRootName() const override { return "[Loader]"; }
};
struct OtherRootSingleton : SingletonMono<OtherRootSingleton> {
    std::string ParentRootName() const override { return "[Other]"; }
};
// Has a type of its own because quitting marks the type, and a shared one would spoil the tests
// that run later.
struct QuitSingleton : SingletonMono<QuitSingleton> {};

struct Placed : SingletonMonoSimple<Placed> {};

using SingletonTest = mgr_test::EngineFixture;

TEST(SingletonPlainTest, InstanceIsKeptUntilDispose) {
    Registry& first = Registry::Instance();
    first.value = 5;
    EXPECT_EQ(&Registry::Instance(), &first);
    first.Dispose();
    EXPECT_EQ(first.value, 5);  // the disposed instance is still readable by whoever held it
    Registry& second = Registry::Instance();
    // The addresses are certain to differ only because the disposed object still occupies its
    // memory.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.value, 0);
    second.Dispose();
}

TEST_F(SingletonTest, AComponentSingletonIsMadeOnceNamedAfterItsTypeAndNewRunsOnce) {
    PlainSingleton* s = PlainSingleton::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PlainSingleton::Instance(), s);
    EXPECT_EQ(s->newCalls, 1);
    EXPECT_EQ(s->gameObject()->name(), "PlainSingleton");
    EXPECT_EQ(s->gameObject()->parent(), engineSingleton);
}

TEST_F(SingletonTest, NamedRootsAreMadeUnderEngineSingletonAndTheKnownOnesAreKept) {
    struct Case {
        engine::GameObject* object;
        const char* root;
        // Points to the global reference that should hold this root, or is null for a name that
        // has no such reference.
        engine::Ref<engine::GameObject>* kept;
    } cases[] = {
        {DispatcherSingleton::Instance()->gameObject(), "[Dispatcher]", &AppObjConst::DispatcherGo},
        {LoaderSingleton::Instance()->gameObject(), "[Loader]", &AppObjConst::LoaderGo},
        {OtherRootSingleton::Instance()->gameObject(), "[Other]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        engine::GameObject* root = c.object->parent();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), c.root);
        EXPECT_EQ(root->parent(), engineSingleton);
        if (c.kept) {
            EXPECT_EQ(c.kept->Get(), root);
        }
    }
    // Counts direct children only: one root for each of the three names, with the singleton
    // objects one level further down.
    EXPECT_EQ(engineSingleton->transform()->childCount(), 3);
}

TEST_F(SingletonTest, PlacementKeepsTheLocalPlacement) {
    // The parent is moved off the origin so that the two ways of attaching differ. Keeping the
    // local placement gives local (0, 0, 0) and world (5, 6, 0); keeping the world placement would
    // give local (-5, -6, 0).
    engineSingleton->transform()->SetPosition(engine::Vector3(5, 6, 0));
    engine::GameObject* go = PlainSingleton::Instance()->gameObject();
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(go->transform()->position(), engine::Vector3(5, 6, 0));
}

TEST_F(SingletonTest, WithoutEngineSingletonTheObjectStaysARoot) {
    // Without that object no named root is put above the singleton either, so its parent is null.
    engine::Destroy(engineSingleton);
    engine::GameObject* go = DispatcherSingleton::Instance()->gameObject();
    EXPECT_EQ(go->parent(), nullptr);
}

TEST_F(SingletonTest, ADestroyedSingletonIsMadeAgainOnNextUse) {
    PlainSingleton* first = PlainSingleton::Instance();
    engine::Destroy(first->gameObject());
    // HasInstance only looks; calling Instance here would already make the replacement.
    EXPECT_FALSE(PlainSingleton::HasInstance());
    PlainSingleton* second = PlainSingleton::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(SingletonTest, OnceTheApplicationEndsInstanceHandsOutNothing) {
    // The component has to exist before the quit, since that is what gets its type marked.
    ASSERT_NE(QuitSingleton::Instance(), nullptr);
    engine::Application::Quit();
    Tick(0.02f);
    ASSERT_TRUE(theEngine->HasQuit());
    EXPECT_TRUE(QuitSingleton::IsAppQuit);
    EXPECT_EQ(QuitSingleton::Instance(), nullptr);
    // Only the types whose component existed at that moment are marked.
    EXPECT_FALSE(LoaderSingleton::IsAppQuit);
    // The flag is static and outlives the fixture. Left set, it would make Instance return null
    // for this type for the rest of the process.
    QuitSingleton::IsAppQuit = false;
}

TEST_F(SingletonTest, ASimpleSingletonIsEmptyUntilItWakesAndAfterItIsDestroyed) {
    // Unlike the other component kind, asking for the instance does not create one.
    EXPECT_EQ(Placed::Instance(), nullptr);
    engine::GameObject* go = engine::GameObject::Create("Placed by hand");
    Placed* placed = go->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);
    engine::Destroy(go);
    EXPECT_EQ(Placed::Instance(), nullptr);
}

}  // namespace
