/*
 * Checks the reusable std::any holders, the order ids built from a counter and the time or from a
 * hash, and the deep copies and weak references of objects. The holders and the id counter are
 * static and outlive a test, so tests that depend on their starting state set it first. Tests that
 * fix the clock or the time zone put it back at the end, because both apply to the whole process.
 * Leaf and Tree exist only to give the copy tests nested data.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Exceptions.h"
#include "services/bytes/BoxingGCUpdateUtil.h"
#include "services/bytes/BoxingGCUtil.h"
#include "services/bytes/ObjectCopyUtil.h"
#include "services/bytes/OrderIdUtil.h"

namespace {

TEST(BoxingGCUtil, HoldersRefuseUseBeforeInitThenAreReused) {
    // Nulling the pointers brings back the state before Init, whatever ran earlier in the process.
    BoxingGCUtil::s_IntPtr = nullptr;
    BoxingGCUtil::s_DoublePtr = nullptr;
    EXPECT_THROW(BoxingGCUtil::GetInt(1), runtime::InvalidOperationException);
    EXPECT_THROW(BoxingGCUtil::GetDouble(1), runtime::InvalidOperationException);

    BoxingGCUtil::Init();
    const std::any& d = BoxingGCUtil::GetDouble(1.5);
    EXPECT_EQ(std::any_cast<double>(d), 1.5);
    // GetDouble refills one std::any and returns it again, so d, taken from the first call, now
    // reads 2.5. A caller that needs the old value must copy it before the next call.
    EXPECT_EQ(&BoxingGCUtil::GetDouble(2.5), &d);
    EXPECT_EQ(std::any_cast<double>(d), 2.5);
    EXPECT_EQ(std::any_cast<int32_t>(BoxingGCUtil::GetInt(-3)), -3);
    // any_cast needs the exact stored type, so this also shows that the holder keeps uint32_t. The
    // value is above INT32_MAX and would not survive a signed holder.
    EXPECT_EQ(std::any_cast<uint32_t>(BoxingGCUtil::GetUInt(4000000000u)), 4000000000u);
    EXPECT_EQ(std::any_cast<float>(BoxingGCUtil::GetFloat(0.25f)), 0.25f);
    EXPECT_EQ(&BoxingGCUtil::GetInt(0), &BoxingGCUtil::s_Int);
}

TEST(BoxingGCUpdateUtil, ArgumentListIsMadeOnceAndRefusedBeforeInit) {
    BoxingGCUpdateUtil::s_FloatPtr = nullptr;
    EXPECT_THROW(BoxingGCUpdateUtil::GetDeltaTime(), runtime::InvalidOperationException);
    BoxingGCUpdateUtil::Init();
    const auto& args = BoxingGCUpdateUtil::GetDeltaTime();
    // The list itself is reused; its first element points at s_Float, so a new value needs no new
    // list.
    EXPECT_EQ(&BoxingGCUpdateUtil::GetDeltaTime(), &args);
    ASSERT_EQ(args[0], &BoxingGCUpdateUtil::s_Float);
    // Without a running engine the frame's duration reads 0.
    EXPECT_EQ(std::any_cast<float>(*args[0]), 0.0f);
}

TEST(OrderIdUtil, TimeIdsCountToAThousandThenStartAgain) {
    // With the clock held still, ids differ only in their counter, so the second can be derived
    // from the first by replacing its leading digit.
    runtime::Clock::SetNowOverride(1'700'000'000'000);
    OrderIdUtil::m_timeAcc = 0;
    const std::string first = OrderIdUtil::GenerateTimeId();
    const std::string second = OrderIdUtil::GenerateTimeId();
    // The counter is followed by an underscore and 14 digits of date and time. Their value depends
    // on the local zone, so only the shape is checked.
    EXPECT_TRUE(std::regex_match(first, std::regex("1_[0-9]{14}"))) << first;
    EXPECT_EQ(second, "2_" + first.substr(2));
    // The prefix stands directly before the counter. Calls with and without a prefix share
    // m_timeAcc, so this third call gets 3.
    EXPECT_EQ(OrderIdUtil::GenerateTimeId("pay"), "pay3_" + first.substr(2));
    // From 999 the next id takes 1000, and then the counter restarts at 0, not 1. A full cycle
    // therefore has 1001 values.
    OrderIdUtil::m_timeAcc = 999;
    EXPECT_TRUE(OrderIdUtil::GenerateTimeId().starts_with("1000_"));
    EXPECT_TRUE(OrderIdUtil::GenerateTimeId().starts_with("0_"));
    EXPECT_TRUE(OrderIdUtil::GenerateTimeId().starts_with("1_"));
    runtime::Clock::SetNowOverride(std::nullopt);
}

TEST(OrderIdUtil, TimeIdCarriesTheLocalTime) {
    // The text is copied because setenv may invalidate what getenv returned. The pointer is still
    // needed afterwards to tell an unset variable from one set to nothing.
    const char* previous = ::getenv("TZ");
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "UTC-8", 1);
    ::tzset();
    // POSIX zone strings count westward as positive, so UTC-8 is eight hours ahead of UTC:
    // 22:13:20 on the 14th becomes 06:13:20 on the 15th.
    runtime::Clock::SetNowOverride(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
    OrderIdUtil::m_timeAcc = 0;
    EXPECT_EQ(OrderIdUtil::GenerateTimeId("o"), "o1_20231115061320");
    runtime::Clock::SetNowOverride(std::nullopt);
    if (previous)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(OrderIdUtil, GuidIdsAreSignedHashes) {
    const std::string id = OrderIdUtil::GenerateGuid("g");
    // After the prefix come an optional minus sign and up to ten digits, enough for a signed
    // 32-bit value such as -2147483648.
    EXPECT_TRUE(std::regex_match(id, std::regex("g-?[0-9]{1,10}"))) << id;
    EXPECT_NE(OrderIdUtil::GenerateGuid(), OrderIdUtil::GenerateGuid());
}

struct Leaf {
    int32_t n = 0;
    std::string name;
    GLIMWICK_RECORD(Leaf, n, name)
};

// Combines a plain value, a vector of records, a map and a pointer that may be null.
// GLIMWICK_RECORD lists the members by name, so the list has to follow a change to them.
struct Tree {
    float weight = 0;
    std::vector<Leaf> leaves;
    std::map<std::string, int32_t> counts;
    std::shared_ptr<Leaf> top;
    GLIMWICK_RECORD(Tree, weight, leaves, counts, top)
};

TEST(ObjectCopyUtil, DeepCopySharesNothingWithTheOriginal) {
    Tree tree;
    tree.weight = 0.1f;
    tree.leaves = {{1, "a"}, {2, "b"}};
    tree.counts = {{"x", 3}};
    tree.top = std::make_shared<Leaf>(Leaf{9, "top"});
    const Tree copy = ObjectCopyUtil::DeepCopy(tree);
    // 0.1f has no short exact decimal form, so exact equality shows that the copy loses no
    // precision.
    EXPECT_EQ(copy.weight, 0.1f);
    ASSERT_EQ(copy.leaves.size(), 2u);
    EXPECT_EQ(copy.leaves[1].name, "b");
    EXPECT_EQ(copy.counts.at("x"), 3);
    ASSERT_NE(copy.top, nullptr);
    // The pointers must differ while the names agree, which means the Leaf was cloned. The change
    // to the original below then leaves the copy alone.
    EXPECT_NE(copy.top, tree.top);
    EXPECT_EQ(copy.top->name, "top");
    tree.top->name = "changed";
    EXPECT_EQ(copy.top->name, "top");
    // A null pointer stays null and does not turn into a default Leaf.
    EXPECT_EQ(ObjectCopyUtil::DeepCopy(Tree{}).top, nullptr);
}

TEST(ObjectCopyUtil, WeakReferenceReadsNullOnceTheObjectIsGone) {
    auto leaf = std::make_shared<Leaf>();
    const std::weak_ptr<Leaf> weak = ObjectCopyUtil::GetWeakReference(leaf);
    // The shared_ptr from lock() dies with this statement, so the reset below drops the last owner
    // and the weak reference expires.
    EXPECT_EQ(weak.lock(), leaf);
    leaf.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
