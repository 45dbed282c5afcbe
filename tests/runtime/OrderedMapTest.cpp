/*
 * Checks a map that iterates in insertion order while still finding entries by key. The tests mix
 * insertion, assignment, erasure, copying and moving, and compare the resulting key order through
 * Keys, because removal must leave both the order and the key lookup correct.
 */
#include "platform/runtime/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename Map>
std::vector<typename Map::key_type> Keys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

using Map = runtime::OrderedMap<std::string, int>;
using Keys_ = std::vector<std::string>;

TEST(OrderedMap, IteratesInInsertionOrderAcrossErase) {
    Map m;
    m["b"] = 1;
    m["a"] = 2;
    m["c"] = 3;
    m["d"] = 4;
    EXPECT_EQ(Keys(m), (Keys_{"b", "a", "c", "d"}));
    EXPECT_EQ(m.erase("a"), 1u);
    EXPECT_EQ(m.erase("zz"), 0u);
    EXPECT_EQ(Keys(m), (Keys_{"b", "c", "d"}));
    m["a"] = 5;  // a removed key comes back at the end
    m["b"] = 6;  // assigning keeps the place
    EXPECT_EQ(Keys(m), (Keys_{"b", "c", "d", "a"}));
    EXPECT_EQ(m.at("b"), 6);
    EXPECT_EQ(m.size(), 4u);

    // Erasing yields the next position, so the loop must not advance again after it. With b=6,
    // c=3, d=4, a=5 the even values b and d go.
    for (auto it = m.begin(); it != m.end();) {
        it = it->second % 2 == 0 ? m.erase(it) : std::next(it);
    }
    EXPECT_EQ(Keys(m), (Keys_{"c", "a"}));
    EXPECT_FALSE(m.contains("b"));
    EXPECT_TRUE(m.contains(std::string_view("c")));
}

TEST(OrderedMap, LookupsAndTheDictionaryOperations) {
    Map m{{"x", 1}, {"y", 2}};
    EXPECT_EQ(m.find(std::string_view("y"))->second, 2);
    EXPECT_EQ(m.find("nope"), m.end());
    EXPECT_THROW(m.at("nope"), runtime::KeyNotFoundException);
    EXPECT_THROW(m.Add("x", 9), runtime::ArgumentException);
    m.Add("z", 3);
    int value = -1;
    EXPECT_TRUE(m.TryGetValue("z", value));
    EXPECT_EQ(value, 3);
    // A miss also overwrites the output, resetting the earlier 3 to 0.
    EXPECT_FALSE(m.TryGetValue("w", value));
    EXPECT_EQ(value, 0);
    // try_emplace leaves an existing value alone; insert_or_assign below replaces it but keeps the
    // key's place.
    EXPECT_FALSE(m.try_emplace("x", 7).second);
    EXPECT_EQ(m.at("x"), 1);
    m.insert_or_assign("x", 8);
    EXPECT_EQ(m.at("x"), 8);
    EXPECT_EQ(Keys(m), (Keys_{"x", "y", "z"}));
}

TEST(OrderedMap, CopiesAreIndependentAndMovesKeepTheIndex) {
    Map original{{"one", 1}, {"two", 2}};
    Map copy = original;
    // Changing the copy must not touch the source, so its lookup has to refer to its own entries.
    copy.erase("one");
    copy["three"] = 3;
    EXPECT_EQ(Keys(original), (Keys_{"one", "two"}));
    EXPECT_EQ(Keys(copy), (Keys_{"two", "three"}));
    EXPECT_EQ(original.at("one"), 1);

    Map moved = std::move(copy);
    moved.erase("two");
    EXPECT_EQ(Keys(moved), (Keys_{"three"}));
    EXPECT_EQ(moved.at("three"), 3);

    runtime::OrderedMap<int, std::string> numbers;
    for (int i = 10; i > 0; --i)
        numbers[i] = std::to_string(i);
    // Removes from the middle, so entries on both sides must keep their order.
    numbers.erase(5);
    EXPECT_EQ(Keys(numbers), (std::vector<int>{10, 9, 8, 7, 6, 4, 3, 2, 1}));
}

}  // namespace
