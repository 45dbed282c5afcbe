/*
 * Exercises three layers of object pooling: a pool of copies of one template, a set of such pools
 * found by asset path, and a pool of wrapper objects with their own hooks. Copies move between a
 * root for those in use and a root for those waiting, and the tests follow identity, parent,
 * active state and counts through that cycle. They also cover objects destroyed behind the pool's
 * back and releases that do not belong to it. A random run at the end calls the pools from inside
 * their own callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/pool/GObjectPool.h"
#include "framework/pool/GObjectsPool.h"
#include "framework/pool/UObjectPool.h"
#include "services/res/DynamicAssetLoader.h"
#include "tests/services/ResTestSupport.h"

namespace {

using res_test::ResTest;

class GObjectPoolTest : public ResTest {
protected:
    void SetUp() override {
        ResTest::SetUp();
        holder = engine::GameObject::Create("Holder");
        prefab = engine::GameObject::Create("Effect", holder);
        // The template is inactive, so a copy found active shows that Get() switched it on.
        prefab->SetActive(false);
        getRoot = engine::GameObject::Create("GetRoot");
        releaseRoot = engine::GameObject::Create("ReleaseRoot");
    }

    engine::GameObject* holder = nullptr;
    engine::GameObject* prefab = nullptr;
    engine::GameObject* getRoot = nullptr;
    engine::GameObject* releaseRoot = nullptr;
};

TEST_F(GObjectPoolTest, OldestWaitingCopyFirstWithRootsAndLocalPlacement) {
    GObjectPool pool;
    std::vector<std::string> calls;
    pool.Init(prefab, releaseRoot->transform(), getRoot->transform());
    pool.InitCallBack([&](engine::GameObject*) { calls.push_back("new"); },
                      [&](engine::GameObject*) { calls.push_back("get"); },
                      [&](engine::GameObject*) { calls.push_back("release"); });
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->transform()->parent(), getRoot->transform());
    EXPECT_TRUE(a->activeSelf());
    a->transform()->SetLocalPosition({3, 4, 0});
    // Moves the copy in the world to (103, 4, 0) while its local position stays (3, 4, 0). The
    // check after the release thus shows that changing roots keeps the local placement and not the
    // world one.
    getRoot->transform()->SetPosition({100, 0, 0});
    // Released in the reverse order of making, so that getting "a" next shows that age decides and
    // not the order of release.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(a->transform()->parent(), releaseRoot->transform());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), a);  // made first
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "get", "new", "get", "release", "release", "get"}));

    // Foreign releases and a second release are ignored.
    engine::GameObject* stranger = engine::GameObject::Create("stranger");
    pool.Release(stranger);
    // Already waiting; counting it again would give 2 waiting copies instead of 1.
    pool.Release(b);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_FALSE(pool.Contains(stranger));
}

TEST_F(GObjectPoolTest, WhereACopyGoesWithoutAGetRoot) {
    struct Case {
        const char* name;
        bool templateHasParent;
    } cases[] = {{"under the template's parent", true}, {"left where it was made", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The template stays without a parent from here on, so this case has to come after the one
        // that needs the parent.
        if (!c.templateHasParent)
            prefab->transform()->SetParent(nullptr);
        GObjectPool pool;
        pool.Init(prefab, nullptr, nullptr);
        engine::GameObject* copy = pool.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), c.templateHasParent ? holder->transform() : nullptr);
        pool.Dispose();
    }
}

TEST_F(GObjectPoolTest, CopiesDestroyedElsewhereAreDroppedAndCountsFollowTheKeptOnes) {
    GObjectPool pool;
    pool.Init(prefab, releaseRoot->transform(), getRoot->transform());
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    engine::GameObject* c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    // Destroyed while waiting in the pool: the next Get() must pass over it and return "b", and
    // the total falls from 3 to 2.
    engine::Destroy(a);  // by other means
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountInactive(), 0);
    pool.Release(c);
    // Destroys only the waiting "c"; "b" is in use and remains as the one counted copy.
    pool.ClearNotActive();
    EXPECT_TRUE(c->IsDestroyed());
    EXPECT_EQ(pool.CountAll(), 1);
    // Unlike ClearNotActive(), this destroys a copy that is in use.
    pool.DelObj(b);
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_EQ(pool.CountAll(), 0);
    pool.Clear();
    EXPECT_EQ(pool.CountAll(), 0);
}

TEST_F(GObjectPoolTest, PathsLoadThroughTheLoaderOnceAndMissingTemplatesAreLogged) {
    GObjectsPool pools;
    pools.InitRoot(releaseRoot->transform(), getRoot->transform());
    pools.m_loader = std::make_shared<DynamicAssetLoader>();
    engine::GameObject* block = pools.Get("Prefab/Block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->transform()->parent(), getRoot->transform());
    EXPECT_NE(block->transform()->Find("Face"), nullptr);
    pools.Release(block);
    EXPECT_EQ(pools.Get("Prefab/Block"), block);
    // The block was fetched twice, but the second Get() reused the waiting copy, so the loader
    // lists the path once.
    EXPECT_EQ(pools.m_loader->LoadedPaths(), std::vector<std::string>{"Prefab/Block"});
    pools.Release("Prefab/Board", block);  // no pool for that path: nothing
    EXPECT_TRUE(block->activeSelf());
    pools.Release(block);
    EXPECT_EQ(pools.CountInactive(), 1);

    engine::Debug::ClearCaptured();
    EXPECT_EQ(pools.Get("Prefab/Missing"), nullptr);
    // Asked twice, because a failed load must not leave a pool behind that answers differently the
    // next time.
    EXPECT_EQ(pools.Get("Prefab/Missing"), nullptr);
    const auto errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Prefab/Missing"), std::string::npos);
    pools.ClearPool("Prefab/Block");
    EXPECT_TRUE(block->IsDestroyed());
    pools.Dispose();
    EXPECT_EQ(pools.CountAll(), 0);
}

class Wrapper : public ReusbleUObject {
public:
    // Null until a test sets it; hooks that run before that leave no trace.
    std::vector<std::string>* log = nullptr;
    void OnNew() override { Note("new"); }
    void OnGet() override { Note("get"); }
    void OnRelease() override { Note("release"); }
    void OnDispose() override { Note("dispose"); }

private:
    void Note(const char* what) {
        if (log)
            log->push_back(what);
    }
};

TEST_F(GObjectPoolTest, WrapperPoolRunsTheWrappersHooks) {
    UObjectPool<Wrapper> pool(prefab, releaseRoot->transform(), getRoot->transform());
    std::vector<std::string> log;
    auto a = pool.Get();
    // The wrapper is handed out only after its first hooks have run, so the expected log starts
    // with "release" and not with "new".
    a->log = &log;
    EXPECT_TRUE(a->IsActive);
    EXPECT_TRUE(a->gameObject->activeSelf());
    pool.Release(a);
    EXPECT_FALSE(a->IsActive);
    EXPECT_FALSE(a->gameObject->activeSelf());
    pool.Release(a);                            // already waiting
    pool.Release(std::make_shared<Wrapper>());  // foreign
    EXPECT_EQ(pool.Get(), a);
    // Fetched beforehand, so the check below does not depend on what the disposed wrapper still
    // refers to.
    engine::GameObject* go = a->gameObject.Get();
    pool.DisposeObj(a);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_EQ(pool.CountAll, 0);
    // The two ignored releases add no entry, and "get" comes from the reuse.
    EXPECT_EQ(log, (std::vector<std::string>{"release", "get", "dispose"}));
}

// Callbacks that get, release and clear from inside the pool's own operations.
TEST_F(GObjectPoolTest, RandomizedReentryFromCallbacks) {
    const unsigned seed = std::random_device{}();
    // Shown with a failure; to repeat that run, the seed has to be put into the code by hand.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    GObjectsPool pools;
    pools.InitRoot(releaseRoot->transform(), getRoot->transform());
    pools.m_loader = std::make_shared<DynamicAssetLoader>();
    const std::vector<std::string> paths = {"Prefab/Block", "Prefab/Board"};
    // References and not raw pointers, because entries stay in this list after their objects have
    // been destroyed by a cleared pool or by a direct Destroy.
    std::vector<engine::Ref<engine::GameObject>> out;
    int depth = 0;
    auto act = [&](engine::GameObject*) {
        // The pools call this function back, so it can nest; depths 0 to 3 act and a deeper call
        // returns at once, which bounds the recursion.
        if (depth > 3)
            return;
        ++depth;
        switch (rng() % 6) {
            case 0:
                if (auto* go = pools.Get(paths[rng() % 2]))
                    out.emplace_back(go);
                break;
            case 1:
                if (!out.empty())
                    pools.Release(out[rng() % out.size()].Get());
                break;
            case 2:
                pools.ReleaseAll();
                break;
            case 3:
                // Clears in only one of eight such picks, so the pools have time to fill between
                // clears.
                if (rng() % 8 == 0)
                    pools.ClearPool(paths[rng() % 2]);
                break;
            case 4:
                if (!out.empty())
                    engine::Destroy(out[rng() % out.size()].Get());
                break;
            default:
                break;
        }
        --depth;
    };
    pools.InitCallBack(act, act, act);
    for (int i = 0; i < 300; ++i) {
        act(nullptr);
        // With random steps no exact count is known, so only the relations that must hold after
        // each step are checked.
        ASSERT_GE(pools.CountAll(), pools.CountInactive());
        ASSERT_GE(pools.CountInactive(), 0);
        if (i % 50 == 0)
            theEngine->Tick(0.02f);
    }
    // The callbacks are still installed here, so the count must reach zero even if disposal calls
    // them.
    pools.Dispose();
    EXPECT_EQ(pools.CountAll(), 0);
}

}  // namespace
