/*
 * Covers the reuse rules of the pools and of two helpers, DelayList and RefCounter. The pool tests
 * take elements out, release them and take them again, following identity, counters and hooks to
 * show that a waiting element is reused and is never handed to two callers. The DelayList test
 * shows when requested changes become visible, and the RefCounter test when its hook runs. Log
 * capture is shared between tests, so the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/pool/ArrayListPool.h"
#include "framework/pool/DelayList.h"
#include "framework/pool/DictionaryPool.h"
#include "framework/pool/ListPool.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/RefCounter.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace {

const std::string kAlreadyReleased = "[ObjectPool]error. Trying to destroy object that is already released to pool.";

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
    }
};

struct Record {
    int value = 0;
};

TEST_F(PoolTest, GetHandsOutTheLastReleasedElementAsItWasReleased) {
    int made = 0, got = 0, released = 0;
    // The three hooks count elements made, handed out and taken back.
    ObjectPool<Record> pool([&](Record&) { ++made; }, [&](Record&) { ++got; }, [&](Record&) { ++released; });
    auto a = pool.Get();
    auto b = pool.Get();
    a->value = 7;
    // Released last, a lies on top of b and is the one the next Get returns. Its value of 7 shows
    // that the pool itself resets nothing.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountActive(), 0);

    auto again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(made, 2);
    // Three calls to Get: two had to make an element and one reused a, so made stays at 2.
    EXPECT_EQ(got, 3);
    EXPECT_EQ(released, 2);

    pool.Clear();
    EXPECT_EQ(pool.CountInactive(), 0);
    // Clear drops the waiting b, yet CountAll still counts both elements that were made.
    EXPECT_EQ(pool.CountAll(), 2);
    // The test still holds b, so a new record cannot turn up at the same address and the
    // comparison is meaningful.
    EXPECT_NE(pool.Get(), b);
}

// A second release of an element that already waits is refused wherever that element stands in the stack,
// so that no element can be handed to two callers.
struct DoubleReleaseCase {
    const char* name;
    int releasedBefore;  // elements released after the doubled one and before its second release
};

class PoolDoubleReleaseTest : public PoolTest, public ::testing::WithParamInterface<DoubleReleaseCase> {};

TEST_P(PoolDoubleReleaseTest, IsLoggedOnceAndNeverHandsOneElementOutTwice) {
    int released = 0;
    ObjectPool<Record> pool(nullptr, [&](Record&) { ++released; });
    auto doubled = pool.Get();
    std::vector<std::shared_ptr<Record>> others;
    // All elements are taken out before the first release; otherwise the pool would hand the same
    // one out again.
    for (int i = 0; i < GetParam().releasedBefore; ++i)
        others.push_back(pool.Get());

    pool.Release(doubled);
    for (auto& other : others)
        pool.Release(other);
    EXPECT_TRUE(engine::Debug::CapturedLines().empty());
    pool.Release(doubled);

    EXPECT_EQ(engine::Debug::CapturedLines(), std::vector<std::string>{kAlreadyReleased});
    // The refused release does not run the hook again: with two others released, the count is 2 +
    // 1 = 3.
    EXPECT_EQ(released, GetParam().releasedBefore + 1);
    EXPECT_EQ(pool.CountInactive(), GetParam().releasedBefore + 1);
    std::set<Record*> handedOut;
    // Takes one element more than are waiting. With two others that is 3 waiting plus 1 new, so 4
    // distinct addresses; if the doubled element were stacked twice, the 4 calls would give just
    // 3.
    for (int i = 0; i < GetParam().releasedBefore + 2; ++i)
        handedOut.insert(pool.Get().get());
    EXPECT_EQ(handedOut.size(), static_cast<size_t>(GetParam().releasedBefore + 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolDoubleReleaseTest,
                         ::testing::Values(DoubleReleaseCase{"OnTop", 0}, DoubleReleaseCase{"BelowTheTop", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolTest, CollectionPoolsHandOutEmptyCollections) {
    auto fresh = ListPool<int>::Get();
    EXPECT_TRUE(fresh->empty());
    fresh->assign({1, 2, 3});
    ListPool<int>::Release(fresh);
    auto again = ListPool<int>::Get();
    // The very same list comes back, emptied, so a caller must not keep using a list it has
    // released.
    EXPECT_EQ(again, fresh);
    EXPECT_TRUE(again->empty());
    ListPool<int>::Release(again);

    using Counts = DictionaryPool<std::string, int>;
    auto map = Counts::Get();
    (*map)["a"] = 1;
    Counts::Release(map);
    EXPECT_TRUE(Counts::Get()->empty());

    auto list = ArrayListPool::Get();
    list->push_back(std::string("x"));
    ArrayListPool::Release(list);
    EXPECT_TRUE(ArrayListPool::Get()->empty());
}

struct Item : DelayItem {
    explicit Item(int id) : id(id) {}
    int id;
};

// Walks the list as any caller would, so a delayed addition shows up here only once it has been
// applied.
std::vector<int> Ids(const DelayList<std::shared_ptr<Item>>& list) {
    std::vector<int> ids;
    for (const auto& item : list)
        ids.push_back(item->id);
    return ids;
}

TEST_F(PoolTest, DelayListAppliesRemovalsBeforeAdditions) {
    DelayList<std::shared_ptr<Item>> list;
    auto one = std::make_shared<Item>(1), two = std::make_shared<Item>(2), three = std::make_shared<Item>(3);
    list.push_back(one);
    list.push_back(two);

    list.DelayRemove(one);
    list.DelayAdd(three);
    // Both requests are still waiting: the marked item is still walked over and the new one is not
    // there yet, so a loop over the list is not disturbed.
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
    list.ApplyDelayCommand();
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));

    // Added and marked before one apply: listed after it, still marked, gone at the next apply with removals.
    auto four = std::make_shared<Item>(4);
    list.DelayAdd(four);
    list.DelayRemove(four);
    list.ApplyDelayCommand();
    // The removals ran first, when four was not in the list yet, so its mark took nothing out.
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 4}));
    list.ApplyDelayCommand();
    // No removal was asked for since the last apply, so the marks are not looked at and four
    // stays.
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 4}));
    list.DelayRemove(two);
    list.ApplyDelayCommand();
    // The request for two starts a new removal pass, which also takes out four by its old mark.
    EXPECT_EQ(Ids(list), (std::vector<int>{3}));

    list.DelayRemoveAt(0);
    // Unlike DelayRemove, this takes effect at once, without an apply.
    EXPECT_TRUE(list.empty());
    EXPECT_THROW(list.DelayRemoveAt(0), runtime::ArgumentOutOfRangeException);
}

struct CountingRef : RefCounter {
    int nullRefs = 0;
    void OnNullRef() override { ++nullRefs; }
};

TEST_F(PoolTest, RefCounterRunsItsHookWhenTheCountFallsToZero) {
    CountingRef ref;
    ref.Retain();
    ref.Retain();
    ref.Release();
    EXPECT_EQ(ref.nullRefs, 0);
    ref.Release();
    EXPECT_EQ(ref.nullRefs, 1);
    ref.Release();
    // The count is not held at zero. The hook belongs to the step from 1 to 0, so going on to -1
    // does not run it again.
    EXPECT_EQ(ref.RefCount(), -1);
    EXPECT_EQ(ref.nullRefs, 1);
}

}  // namespace
