/*
 * Exercises two small value holders. One stores a value and tells a handler about changes; the
 * other makes a value for a key on first request and keeps it until it is disposed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/BindableProperty.h"
#include "framework/dispatcher/CompatableValues.h"

namespace {

using ::testing::ElementsAre;

TEST(BindableProperty, ReportsOnlyRealChangesAndSetValueStaysQuiet) {
    BindableProperty<std::string> name;
    std::vector<std::string> heard;
    // Joins the old and new value into one string, so the list shows both the order of the reports
    // and what each one carried.
    name.onValueChanged = [&](const std::string& oldValue, const std::string& newValue) {
        heard.push_back(oldValue + "->" + newValue);
    };
    // The first call reports "" to "a", and the repeat is equal and so silent. SetValue stores "b"
    // unreported, which is why the next report starts from "b". UpdateCurrValue reports without a
    // change, passing "c" as both old and new.
    name.Value("a");
    name.Value("a");
    name.SetValue("b");
    name.Value("c");
    name.UpdateCurrValue();
    EXPECT_THAT(heard, ElementsAre("->a", "b->c", "c->c"));
    EXPECT_EQ(name.Value(), "c");
    EXPECT_EQ(name.ToString(), "c");

    BindableProperty<int> count;  // no handler: changes are stored all the same
    count.Value(3);
    count.UpdateCurrValue();
    EXPECT_EQ(count.ToString(), "3");

    BindableProperty<std::shared_ptr<int>> shared;
    // A null pointer prints as "null"; otherwise the value pointed to is printed, not the address.
    EXPECT_EQ(shared.ToString(), "null");
    shared.SetValue(std::make_shared<int>(8));
    EXPECT_EQ(shared.ToString(), "8");
}

TEST(CompatableValues, MakesAValueOnceAndKeepsIt) {
    int made = 0;
    CompatableValues<int, std::string> items([&made](const int& key) {
        ++made;
        return "item" + std::to_string(key);
    });
    EXPECT_EQ(items.Get(2), "item2");
    // Get returns a reference to the stored string, so the appended "!" is still there on the next
    // call.
    items.Get(2) += "!";
    EXPECT_EQ(items.Get(2), "item2!");
    EXPECT_EQ(items.Get(5), "item5");
    // Keys 2 and 5 were made once each, although Get was called four times.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(items.GetCompatable().size(), 2u);
    items.Dispose();
    EXPECT_TRUE(items.GetCompatable().empty());
    // Dispose drops the factory along with the values, so Get falls back to an empty string and
    // the count of made values stays at 2.
    EXPECT_EQ(items.Get(2), "");  // no factory any more
    EXPECT_EQ(made, 2);
}

}  // namespace
