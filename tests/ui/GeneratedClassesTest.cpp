// Every generated class against the packages the program ships: built through CreateInstance once its package is
// added, every field set to the member at its index and of its kind; none before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "UI/G001_topBar.h"
#include "UI/GeneratedUI.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Transition.h"
#include "tests/ui/UIPackageFixture.h"
#include "ui/binder/UIBindUtil.h"

namespace {

using ui_test::UIPackageTest;

// Linear search by full name. Null is a normal answer: CheckField takes it to mean that a field's
// kind is one of the toolkit's own and not a generated class.
const UI::GeneratedClass* FindClass(const std::string& fullName) {
    for (const UI::GeneratedClass& c : UI::GeneratedClasses()) {
        if (fullName == c.fullName)
            return &c;
    }
    return nullptr;
}

// What is wrong with `field` of `instance`, or empty.
std::string CheckField(toolkit::GComponent& instance, const UI::GeneratedField& field, const void* value) {
    if (!value)
        return "not set";
    // Controllers, transitions and children are numbered separately, so the same index means a
    // different member in each space.
    switch (field.space) {
        case UI::GeneratedSpace::Controller:
            return value == instance.GetControllerAt(field.index) ? "" : "not the controller at its index";
        case UI::GeneratedSpace::Transition: {
            const toolkit::Transition* t = instance.GetTransitionAt(field.index);
            // The value is known to be non-null here, so once it equals t, t can be read for its
            // duration.
            if (value != t)
                return "not the transition at its index";
            return t->duration() > 0 ? "" : "a transition without a finite, non-zero duration";
        }
        case UI::GeneratedSpace::Child:
            break;
    }
    const toolkit::GObject* child = instance.GetChildAt(field.index);
    // The name is compared as well as the index, so a child that has moved in the package is
    // reported even when something else now sits at its old index.
    if (!child || child->name() != field.name)
        return "no child of its name at its index";
    // Every kind derives from GObject alone, so a field and its child share an address.
    if (value != static_cast<const void*>(child))
        return "not the child at its index";
    // A kind that names a generated class is tested by that class's own isInstance. For any other
    // kind the child's kindName must match exactly.
    if (const UI::GeneratedClass* generated = FindClass(field.kind))
        return generated->isInstance(child) ? "" : std::string("not a ") + field.kind;
    return std::string(child->kindName()) == field.kind ? "" : std::string("a ") + child->kindName();
}

TEST_F(UIPackageTest, EveryGeneratedClassIsBuiltWithEveryFieldSetOnceItsPackageIsAdded) {
    std::map<std::string, std::vector<const UI::GeneratedClass*>> byPackage;
    for (const UI::GeneratedClass& c : UI::GeneratedClasses())
        byPackage[c.package].push_back(&c);
    // One binder for each package: a package with classes but no binder, or the reverse, changes
    // one of the two counts.
    ASSERT_EQ(byPackage.size(), UI::GeneratedBinders().size());
    for (const auto& [package, classes] : byPackage) {
        // Starting each round with no packages keeps one added in an earlier round from satisfying
        // createInstance before this round's Add.
        toolkit::UIPackage::RemoveAllPackages();
        for (const UI::GeneratedClass* c : classes)
            EXPECT_EQ(c->createInstance(), nullptr) << c->fullName << " before its package was added";
        ASSERT_NE(Add(package), nullptr) << package;
        for (const UI::GeneratedClass* c : classes) {
            SCOPED_TRACE(c->fullName);
            const auto object = c->createInstance();
            ASSERT_NE(object, nullptr);
            ASSERT_TRUE(c->isInstance(object.get()));
            EXPECT_EQ(object->resourceURL(), c->url);
            // A cast to a reference throws std::bad_cast if the object is not a component, so no
            // null check follows.
            auto& instance = dynamic_cast<toolkit::GComponent&>(*object);
            const std::vector<const void*> values = c->fieldValues(*object);
            // Values and fields are paired by position in the loop below, so unequal sizes must
            // stop the test first.
            ASSERT_EQ(values.size(), c->fields.size());
            for (size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(CheckField(instance, c->fields[i], values[i]), "") << c->fields[i].name;
        }
    }
    // Checked once after all the rounds, so a message captured while building a class of one
    // package fails the test too.
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(UIPackageTest, EveryItemURLBelongsToOneClassAndTheBindersRunInDescendingPackageOrder) {
    std::set<std::string> urls;
    for (const UI::GeneratedClass& c : UI::GeneratedClasses()) {
        // insert reports false in second when the URL is already in the set, which catches two
        // classes claiming one item.
        EXPECT_TRUE(urls.insert(c.url).second) << c.url << " of " << c.fullName;
        EXPECT_EQ(UIBindUtil::BoundClass(c.url), c.fullName);
    }
    const auto& binders = UI::GeneratedBinders();
    // front and back are undefined on an empty vector, so this has to stop the test.
    ASSERT_FALSE(binders.empty());
    EXPECT_STREQ(binders.front().package, "RW509_exitToRetain");
    EXPECT_STREQ(binders.back().package, "A000_common");
    // Strictly greater for each neighbouring pair means the whole list descends and no package
    // appears twice. The names are C strings, so they are wrapped to compare their text and not
    // their addresses.
    for (size_t i = 1; i < binders.size(); ++i)
        EXPECT_GT(std::string(binders[i - 1].package), std::string(binders[i].package));

    // Binding a URL again under its present owner is accepted. Another owner is refused with an
    // exception, and the URL stays with the first.
    const std::string url = UI::GeneratedClasses().front().url;
    const std::string owner = UI::GeneratedClasses().front().fullName;
    EXPECT_NO_THROW(UIBindUtil::Bind(url, owner, [] { return std::make_shared<toolkit::GComponent>(); }));
    EXPECT_THROW(UIBindUtil::Bind(url, "UI.Other.com_other", [] { return std::make_shared<toolkit::GComponent>(); }),
                 runtime::InvalidOperationException);
    EXPECT_EQ(UIBindUtil::BoundClass(url), owner);
}

TEST_F(UIPackageTest, TheTopBarsPropGroupHoldsTheFourPropButtons) {
    ASSERT_NE(Add("A000_common"), nullptr);
    ASSERT_NE(Add("G001_topBar"), nullptr);
    // CreateInstance gives null until the class's package has been added, so both Add calls come
    // first.
    const auto bar = UI::G001_topBar::com_topBar::CreateInstance();
    ASSERT_NE(bar, nullptr);
    // Comparing vectors checks the order of the members as well as which ones they are.
    EXPECT_EQ(bar->groupPropBtn->members(),
              (std::vector<toolkit::GObject*>{bar->btn_brush, bar->btn_hammer, bar->btn_meteor, bar->btn_reset}));
    // Hiding the group reaches a member's internalVisible, while the score text, which is not in
    // the group, stays visible.
    bar->groupPropBtn->SetVisible(false);
    EXPECT_FALSE(bar->btn_meteor->internalVisible());
    EXPECT_TRUE(bar->text_score->internalVisible());
}

}  // namespace
